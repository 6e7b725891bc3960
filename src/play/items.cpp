// The item in force. (Not yet built.)
#include "play/items.h"

void item_step() {}

void item_clock() {}
