// The laser: gun, charge and shots.
#pragma once

// The laser item's action when it comes into force.
void laser_action();
// The paddle step while the laser is in force.
void laser_step();
