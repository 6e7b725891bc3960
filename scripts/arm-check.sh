#!/usr/bin/env bash
# The game on the handheld's processor: builds the replay harness and the
# handheld program for 32-bit ARM (armel, where char is unsigned and
# alignment differs) in a Debian root run through qemu, runs replay scripts
# on the ARM harness and on the normal build's, and requires every log to be
# byte-identical. Then starts the ARM handheld program and ends it with
# SIGTERM, SIGINT and SIGHUP. Exits non-zero on any difference, naming the first differing frame.
#
#   scripts/arm-check.sh [SCRIPT...]
#
# Run as root (it installs packages, and makes and enters the root). With no
# script named it runs the suite's replay scripts (tests/web/scripts: the
# bot's whole game among them) and random-play scripts of a few seeds.
#
# TESSAROLL_ARMEL_ROOT  where the armel root is made and kept
#                       (/var/tmp/tessaroll-armel); a second run reuses it
# TESSAROLL_ARM_BUILD   the normal build folder to compare with (build, in
#                       the repository)
# TESSAROLL_ARM_SEEDS   random-play seeds ("1 2 3 4"), TESSAROLL_ARM_FRAMES
#                       their length (6000)
# TESSAROLL_ARM_FLAGS   compiler flags of the ARM build (-march=armv4t, the
#                       handheld's ARM920T); its programs run on qemu's
#                       ARM926, the oldest model that runs Debian's libraries
# TESSAROLL_ARMEL_MIRROR the Debian mirror (http://deb.debian.org/debian)
#
# Emulation is about ten times slower than the machine: everything here runs
# at the lowest priority.
set -euo pipefail
named=()
for s in "$@"; do named+=("$(realpath "$s")"); done
cd "$(dirname "$0")/.."
repo=$PWD
root=${TESSAROLL_ARMEL_ROOT:-/var/tmp/tessaroll-armel}
build=$(realpath -m "${TESSAROLL_ARM_BUILD:-build}")
seeds=${TESSAROLL_ARM_SEEDS:-1 2 3 4}
frames=${TESSAROLL_ARM_FRAMES:-6000}
arm_flags=${TESSAROLL_ARM_FLAGS:--march=armv4t}
mirror=${TESSAROLL_ARMEL_MIRROR:-http://deb.debian.org/debian}
# What the ARM build needs: the compiler, CMake and the SDL 1.2 family. The
# assets come from the normal build, so the generator's libraries stay out.
arm_packages=(build-essential cmake pkg-config
  libsdl1.2-dev libsdl-mixer1.2-dev libsdl-image1.2-dev libsdl-ttf2.0-dev)

[ "$(id -u)" -eq 0 ] || { echo "arm-check: run as root (it makes and enters a Debian root)" >&2; exit 1; }
renice -n 19 -p $$ >/dev/null
started=$(date +%s)
stage_start=$started
stage() { # prints how long the last stage took, then names the next
    local now
    now=$(date +%s)
    [ -z "${stage_name:-}" ] || printf 'arm-check: %s took %d s\n' "$stage_name" $((now - stage_start))
    stage_name=$1
    stage_start=$now
    [ -z "$stage_name" ] || echo "arm-check: $stage_name"
}

# A command in the root, with a clean environment.
in_root() {
    chroot "$root" /usr/bin/env -i PATH=/usr/sbin:/usr/bin:/sbin:/bin HOME=/root LANG=C.UTF-8 \
        "$@"
}

# One run at a time uses the root.
mkdir -p "$(dirname "$root")"
exec 9>"$root.lock"
flock -n 9 || { echo "arm-check: another run is using $root" >&2; exit 1; }

work=$(mktemp -d)
cleanup() {
    if mountpoint -q "$root/proc"; then umount "$root/proc" || umount -l "$root/proc"; fi
    rm -rf "$work"
}
trap cleanup EXIT

stage "host packages and ARM emulation"
TESSAROLL_ARM=1 scripts/deps.sh
# qemu runs ARM programs through the kernel's binfmt_misc, which a container
# may not have mounted.
if [ ! -e /proc/sys/fs/binfmt_misc/register ]; then
    mount -t binfmt_misc binfmt_misc /proc/sys/fs/binfmt_misc || {
        echo "arm-check: cannot mount binfmt_misc; ARM programs cannot run here" >&2
        exit 1
    }
fi
[ -e /proc/sys/fs/binfmt_misc/qemu-arm ] || update-binfmts --enable qemu-arm >/dev/null 2>&1 || true
if ! grep -qx enabled /proc/sys/fs/binfmt_misc/qemu-arm 2>/dev/null; then
    update-binfmts --import qemu-arm >/dev/null 2>&1 || true
    update-binfmts --enable qemu-arm >/dev/null 2>&1 || true
fi
grep -qx enabled /proc/sys/fs/binfmt_misc/qemu-arm 2>/dev/null || {
    echo "arm-check: qemu-arm is not registered with binfmt_misc (update-binfmts --enable qemu-arm)" >&2
    exit 1
}

# The root: made once, kept, and reused while it is whole. A root left half
# made by an interrupted run is made again.
if [ ! -e "$root/.tessaroll-made" ]; then
    stage "making the armel root in $root (debootstrap)"
    if [ -e "$root" ]; then
        # debootstrap mounts proc and sys inside; never delete through them.
        awk -v r="$root/" 'index($2, r) == 1 { print $2 }' /proc/mounts | sort -r | xargs -r umount
        rm -rf --one-file-system "$root"
    fi
    debootstrap --arch=armel --variant=minbase bookworm "$root" "$mirror" >"$work/debootstrap.log" 2>&1 || {
        tail -n 20 "$work/debootstrap.log" >&2
        echo "arm-check: debootstrap failed" >&2
        exit 1
    }
    touch "$root/.tessaroll-made"
else
    stage "reusing the armel root in $root"
fi
# qemu's binfmt entry normally holds the emulator open itself; a copy in the
# root serves one that does not.
cp /usr/bin/qemu-arm-static "$root/usr/bin/"
mountpoint -q "$root/proc" || mount -t proc proc "$root/proc"
[ "$(in_root dpkg --print-architecture)" = armel ] || {
    echo "arm-check: the root in $root does not run as armel" >&2
    exit 1
}

missing=()
for p in "${arm_packages[@]}"; do
    in_root dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
    stage "installing ${missing[*]} in the root"
    cp /etc/resolv.conf "$root/etc/resolv.conf"
    in_root dpkg --configure -a # an install that was cut short
    in_root apt-get update -qq
    in_root env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends \
        "${missing[@]}" >"$work/apt.log" 2>&1 || {
        tail -n 20 "$work/apt.log" >&2
        echo "arm-check: installing the build's packages in the root failed" >&2
        exit 1
    }
    in_root apt-get clean
fi

stage "the normal build ($build)"
[ -e "$build/CMakeCache.txt" ] ||
    cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTESSAROLL_HANDHELD=ON >/dev/null
cmake --build "$build" -j"$(nproc)" --target tessaroll-replay tessaroll-handheld tessaroll-random-play assets \
    >"$work/build.log" 2>&1 || { tail -n 30 "$work/build.log" >&2; exit 1; }

# The source as it is in the work tree, build folders and history left out.
# Unchanged files keep their times, so the ARM build only rebuilds what changed.
stage "the ARM build (harness and handheld program, no tests)"
arm=/root/tessaroll
rm -rf "$root$arm/source"
mkdir -p "$root$arm/source"
tar -C "$repo" --exclude-vcs --exclude=./build --exclude='./build-*' --exclude=./fuzz-failures \
    --exclude='*.o' -cf - . | tar -C "$root$arm/source" -xf -
in_root sh -c "cmake -S $arm/source -B $arm/build -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DTESSAROLL_HANDHELD=ON -DBUILD_TESTING=OFF -DTESSAROLL_ASSETS=OFF \
    -DCMAKE_CXX_FLAGS='$arm_flags' >/dev/null &&
    cmake --build $arm/build -j$(nproc) --target tessaroll-replay tessaroll-handheld" \
    >"$work/arm-build.log" 2>&1 || { tail -n 30 "$work/arm-build.log" >&2; exit 1; }
# Anything the compiler said, beyond the build's progress lines, is shown.
grep -v -E '^\[ *[0-9]+%\]|^-- |^Consolidate|^gmake' "$work/arm-build.log" || true
rm -rf "$root$arm/build/Quorvex"
cp -a "$build/Quorvex" "$root$arm/build/"

stage "comparing the harness logs, x86 and ARM"
mkdir -p "$work/scripts" "$root$arm/scripts"
if [ ${#named[@]} -gt 0 ]; then
    for s in "${named[@]}"; do cp "$s" "$work/scripts/"; done
else
    cp tests/web/scripts/*.txt "$work/scripts/"
    for seed in $seeds; do
        "$build/tessaroll-random-play" script "$seed" "$frames" >"$work/scripts/random-$seed.txt"
    done
fi
rm -f "$root$arm/scripts/"*
cp "$work/scripts/"*.txt "$root$arm/scripts/"

# The frame of a log's line: that of the nearest line at or above it that
# begins with a frame number.
frame_of_line() {
    awk -v n="$2" '$1 ~ /^-?[0-9]+$/ { f = $1 } NR == n { print (f == "" ? "none" : f); exit }' "$1"
}

failed=0
total_frames=0
for script in "$work/scripts/"*.txt; do
    name=$(basename "$script" .txt)
    x86_status=0
    (cd "$build" && ./tessaroll-replay "$script") >"$work/$name.x86" 2>"$work/$name.x86.err" || x86_status=$?
    begin=$(date +%s)
    arm_status=0
    in_root env QEMU_CPU=arm926 sh -c "cd $arm/build && exec ./tessaroll-replay $arm/scripts/$name.txt" \
        >"$work/$name.arm" 2>"$work/$name.arm.err" || arm_status=$?
    seconds=$(($(date +%s) - begin))
    count=$(grep -c '^[0-9]* state ' "$work/$name.x86" || true)
    total_frames=$((total_frames + count))
    if [ "$x86_status" -ne 0 ]; then
        failed=1
        printf '%-16s %7s frames  x86 harness FAILED (status %d): %s\n' "$name" "$count" "$x86_status" \
            "$(head -c 300 "$work/$name.x86.err")"
    elif [ "$arm_status" = "$x86_status" ] && cmp -s "$work/$name.x86" "$work/$name.arm" &&
        cmp -s "$work/$name.x86.err" "$work/$name.arm.err"; then
        printf '%-16s %7s frames  identical  (%d s on ARM)\n' "$name" "$count" "$seconds"
    else
        failed=1
        printf '%-16s %7s frames  DIFFERENT  (status x86 %d, ARM %d)\n' "$name" "$count" "$x86_status" \
            "$arm_status"
        for stream in "" .err; do
            a=$work/$name.x86$stream
            b=$work/$name.arm$stream
            cmp -s "$a" "$b" && continue
            line=$(cmp "$a" "$b" 2>&1 | sed -n 's/.*line \([0-9]*\).*/\1/p' | head -n 1)
            [ -n "$line" ] || line=1
            what=${stream:+standard error}
            printf '  %s first differs at line %s, frame %s:\n' "${what:-the log}" "$line" \
                "$(frame_of_line "$a" "$line")"
            printf '    x86: %s\n    ARM: %s\n' "$(sed -n "${line}p" "$a" | head -c 200)" \
                "$(sed -n "${line}p" "$b" | head -c 200)"
        done
        mkdir -p "$build/arm-check-failures"
        cp "$script" "$work/$name.x86" "$work/$name.arm" "$work/$name.x86.err" "$work/$name.arm.err" \
            "$build/arm-check-failures/"
        echo "  (script and both logs kept in $build/arm-check-failures/)"
    fi
done

# The handheld program itself on ARM: it starts, runs its frames, and ends
# cleanly, status 0, on each of SIGTERM, SIGINT and SIGHUP. A background job
# starts with SIGINT ignored, which the program would keep: env puts the
# three back to their defaults.
stage "the ARM handheld program, ended by signals"
for signal_name in TERM INT HUP; do
    env --default-signal=TERM,INT,HUP chroot "$root" /usr/bin/env -i PATH=/usr/bin:/bin \
        QEMU_CPU=arm926 SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy \
        sh -c "cd $arm/build && exec ./tessaroll-handheld" >"$work/handheld.out" 2>&1 &
    handheld=$!
    # Its output comes when it ends; the signals wait until its screen is
    # open, so one sent during start-up ends it there too.
    sleep 5
    kill -s "$signal_name" "$handheld" 2>/dev/null || true
    handheld_status=timeout
    for _ in $(seq 300); do
        if ! kill -0 "$handheld" 2>/dev/null; then
            handheld_status=0
            wait "$handheld" || handheld_status=$?
            break
        fi
        sleep 0.1
    done
    if [ "$handheld_status" = timeout ]; then
        kill -KILL "$handheld" 2>/dev/null || true
        wait "$handheld" 2>/dev/null || true
    fi
    if [ "$handheld_status" = 0 ] && grep -q 'Serial Cable' "$work/handheld.out"; then
        echo "handheld program: started and ended on SIG$signal_name with status 0"
    else
        failed=1
        echo "handheld program: FAILED (status $handheld_status after SIG$signal_name); its output:"
        head -c 1000 "$work/handheld.out"
    fi
done

stage ""
echo "arm-check: program sizes in bytes, stripped (x86 / ARM):"
for program in tessaroll-replay tessaroll-handheld; do
    strip -o "$work/$program.x86.stripped" "$build/$program"
    in_root strip -o "/tmp/$program.stripped" "$arm/build/$program"
    printf '  %-20s %9d / %9d\n' "$program" "$(stat -c %s "$work/$program.x86.stripped")" \
        "$(stat -c %s "$root/tmp/$program.stripped")"
    rm -f "$root/tmp/$program.stripped"
done
printf 'arm-check: %d frames compared in %d s; the root takes %s\n' "$total_frames" \
    $(($(date +%s) - started)) "$(du -sh --one-file-system "$root" | cut -f1)"
if [ "$failed" -ne 0 ]; then
    echo "arm-check: FAILED" >&2
    exit 1
fi
echo "arm-check: every log identical on ARM"
