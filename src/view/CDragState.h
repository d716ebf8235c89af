#pragma once
// One drag gesture of design mode, in the manner of the camera states: the gesture controller
// makes one at a press and hands it the moves, the release, an Escape or the end of the scene.
#include <string>
#include <irrlicht.h>
#include "SHitRecord.h"

class CSolidDesign;

// What the gestures ask of the view: rays through client points and a frame after a change.
class IGestureView {
public:
    virtual ~IGestureView() = default;
    virtual irr::core::line3df GestureRay(int x, int y) = 0;
    virtual void GestureRedraw() = 0;
    // A released gesture stored nothing for a reason the user should hear (UTF-8); the view
    // says it once the gesture is over.
    virtual void GestureRefused(const std::string& reason) {}
};

struct SDragContext {
    CSolidDesign& design;
    IGestureView& view;
};

// The live measurement shown beside the cursor while dragging; empty when none.
struct SMeasurement {
    std::string text;  // UTF-8
    bool Shown() const { return !text.empty(); }
};

class CDragState {
public:
    explicit CDragState(const SDragContext& context) : context_(context) {}
    virtual ~CDragState() = default;
    CDragState(const CDragState&) = delete;
    CDragState& operator=(const CDragState&) = delete;

    // 1 host, 2 painting, 3 door or window, 4 facility or light.
    virtual int Kind() const = 0;
    // Whatever the gesture acts on is still in the design.
    virtual bool Valid() const = 0;
    // A mouse move: preview the new place; true when the picture changed (a frame is due).
    virtual bool Move(const irr::core::line3df& ray) = 0;
    // A mouse move to a client point; gestures that tell the pointer's axes apart take the rays
    // themselves, the others follow the ray through the point.
    virtual bool MoveTo(int x, int y) { return Move(context_.view.GestureRay(x, y)); }
    // The client point of the press, given by the controller once the gesture is made.
    void SetPressPoint(int x, int y) {
        pressX_ = x;
        pressY_ = y;
    }
    // Store the result and tell the host; the gesture draws what it needs itself.
    virtual void Release() = 0;
    // Undo the preview; nothing is stored or reported.
    virtual void Cancel() = 0;
    virtual SMeasurement Measure() const = 0;

protected:
    CSolidDesign& Design() const { return context_.design; }
    IGestureView& View() const { return context_.view; }
    int PressX() const { return pressX_; }
    int PressY() const { return pressY_; }

private:
    SDragContext context_;
    int pressX_ = 0;
    int pressY_ = 0;
};
