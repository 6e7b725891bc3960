// The boot sequence: a logo on black, the bell, then the title music.
#pragma once

// One frame of the boot sequence; hands over to the title at its end.
void boot_step();
