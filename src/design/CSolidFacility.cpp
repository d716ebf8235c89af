/*
 * Turns a facility's wall-frame values into a room placement and into the hole it cuts in its
 * wall. RoomPlacement computes its result on each call, but openingRect is stored, so
 * UpdateOpeningRect must run again after a change of type, size, position, angle or wall.
 */
#include "CSolidFacility.h"
#include <cmath>
#include "CWall.h"

bool CSolidFacility::IsOpening() const {
    return type && (type->kindKey == 5 || type->kindKey == 6);
}

irr::core::matrix4 CSolidFacility::WallFrame() const {
    irr::core::matrix4 frame;
    if (!wall) return frame;
    frame.setRotationDegrees(irr::core::vector3df(0, static_cast<float>(360.0 - wall->angle), 0));
    frame.setTranslation(irr::core::vector3df(static_cast<float>(wall->start.x), 0, static_cast<float>(wall->start.y)));
    return frame;
}

SRoomPlacement CSolidFacility::RoomPlacement() const {
    if (!wall) return {position, angle};
    SRoomPlacement room;
    WallFrame().transformVect(room.position, position);
    // Side 0 adds a half turn: wall angle 90 gives 360 - 90 + 180 = 450, reduced to 90.
    double a = 360.0 - wall->angle + ((wallSide % 4 + 6) % 4) * 90.0;
    while (a >= 360) a -= 360;
    while (a < 0) a += 360;
    room.angle = static_cast<float>(a);
    return room;
}

void CSolidFacility::UpdateOpeningRect() {
    openingRect = RRect::Empty();
    if (!wall || !IsOpening()) return;
    // Integer part of angle / 90, even or odd (angles read from a file may be any size).
    const double quarter = std::trunc(static_cast<double>(angle) / 90);
    // At an odd quarter turn the model's depth lies along the wall.
    const double w = std::fmod(quarter, 2.0) == 0 ? size.X : size.Z;
    // position.X is the middle: 1000 with width 900 gives 550 to 1450.
    openingRect.left = position.X - w / 2;
    openingRect.right = openingRect.left + w;
    openingRect.top = wall->height - (position.Y + size.Y);
    openingRect.bottom = openingRect.top + size.Y;
}

irr::video::SColor CSolidFacility::EmissiveColor() const {
    // Clamped first, so the channel stays within 0 to 255; 50 gives 127.
    const int e = emissive < 0 ? 0 : emissive > 100 ? 100 : emissive;
    const unsigned v = static_cast<unsigned>(e * 255 / 100);
    return irr::video::SColor(255, v, v, v);
}
