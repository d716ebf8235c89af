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
    // Store the result and tell the host; the gesture draws what it needs itself.
    virtual void Release() = 0;
    // Undo the preview; nothing is stored or reported.
    virtual void Cancel() = 0;
    virtual SMeasurement Measure() const = 0;

protected:
    CSolidDesign& Design() const { return context_.design; }
    IGestureView& View() const { return context_.view; }

private:
    SDragContext context_;
};
