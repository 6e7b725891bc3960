// The laser. (Not yet built.)
#include "play/laser.h"

void laser_action() {}

void laser_step() {}
