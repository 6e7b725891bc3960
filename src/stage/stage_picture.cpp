// The picture behind a stage's playing field.
#include "stage/stage_picture.h"

#include "present/sprites.h"

static constexpr int32_t STAGE_PICTURE_WIDTH = 242;  // px
static constexpr int32_t STAGE_PICTURE_HEIGHT = 240; // px
static constexpr int32_t STAGE_PICTURE_PITCH = 241;  // px between the three pictures of a file

void draw_stage_picture(int32_t s) {
    if (s < 1 || s > 9)
        return;
    const int32_t y = STAGE_PICTURE_PITCH * ((s - 1) % 3);
    blit_sprite(backdrop, screen, 0, y, 0, 0, STAGE_PICTURE_WIDTH, STAGE_PICTURE_HEIGHT);
}
