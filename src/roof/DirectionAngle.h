#pragma once
// Direction of a plan vector in degrees: 0 along +x, 90 along +y, in [0, 360). A zero vector
// gives 90.
double DirectionAngle(double dx, double dy);
