// Text taken a piece at a time and cut into lines, so that a reader holds no
// more than a line of it whatever its size: the set files and the replay
// scripts are read so.
#pragma once

#include <cstddef>
#include <cstring>
#include <string>

// Hands each line the piece finishes, without its newline, to take; the start
// of a line whose newline has not come yet waits in pending. A line that runs
// past most bytes goes to too_long instead, as far as most + 1 bytes of it,
// as soon as they have come. False as soon as take or too_long is.
template <typename Take, typename TooLong>
bool feed_lines(std::string &pending, const char *data, size_t size, size_t most, Take take,
                TooLong too_long) {
    while (size > 0) {
        const char *newline = static_cast<const char *>(std::memchr(data, '\n', size));
        const size_t part = newline ? static_cast<size_t>(newline - data) : size;
        if (pending.size() + part > most) {
            pending.append(data, most + 1 - pending.size());
            return too_long(pending);
        }
        pending.append(data, part);
        if (!newline)
            return true;
        if (!take(pending))
            return false;
        pending.clear();
        data += part + 1;
        size -= part + 1;
    }
    return true;
}
