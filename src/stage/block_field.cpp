// The block field arrays.
#include "stage/block_field.h"

int32_t cell_block[BLOCK_CELLS] = {};
int32_t cell_item[BLOCK_CELLS] = {};
int32_t cell_item_y[BLOCK_CELLS] = {};
