// The item pass. (Not yet built.)
#include "present/item_pass.h"

void update_items() {}
