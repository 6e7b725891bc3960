// Released items: drawn, caught by the paddle, moved.
#pragma once

void update_items();
