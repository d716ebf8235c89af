#pragma once
// The left-button gestures of design mode: a press on what the pick found starts one drag state
// (host, painting, door or window, facility or light), moves go to it, and the release, an
// Escape, a second press or the end of the scene finish it. Keeps the facility highlight, the
// live measurement and the hover cursor kind. Plain code: the view window feeds it client
// points and the pick's hit record; tests drive it the same way.
#include <memory>
#include "CDragState.h"
#include "ObjectId.h"

class CCandyType;
class CSolidFacility;

enum class EHoverCursor { Arrow, Move, Paint };

class CGestureController {
public:
    CGestureController(CSolidDesign& design, IGestureView& view);
    ~CGestureController();

    // A press at a client point with the pick's record of it. Clears the highlight of another
    // facility, starts the gesture the hit calls for and draws. True when a gesture started
    // (the view then holds the mouse capture until it ends).
    bool Press(int x, int y, const SHitRecord& hit, CCandyType* selectedType, irr::scene::ISceneManager& scene);
    void Move(int x, int y);
    // Stores the gesture and tells the host application; draws.
    void Release();
    // Escape: the preview is undone, nothing is stored or reported; draws.
    void Cancel();
    // The scene is about to go (the engine stops): the preview is undone without a frame, and
    // the highlight is forgotten.
    void Abandon();

    bool Active() const { return drag_ != nullptr; }
    int DragKind() const { return drag_ ? drag_->Kind() : 0; }
    const CDragState* Drag() const { return drag_.get(); }
    // The measurement beside the cursor while dragging, with the cursor's client point.
    SMeasurement Measurement() const;
    int CursorX() const { return cursorX_; }
    int CursorY() const { return cursorY_; }

    CSolidFacility* Highlighted() const;
    void ClearHighlight();
    // Shows the facility's cloak with the face chosen (the context menu highlights what it is
    // shown for).
    void Highlight(CSolidFacility& facility, int face);

    // What a press at a point with this hit would do, for the cursor shape.
    static EHoverCursor HoverCursor(const SHitRecord& hit, const CCandyType* selectedType);

private:
    // A gesture whose object went (deleted, refused by the host, scene rebuilt) ends quietly.
    bool CheckValid();

    SDragContext context_;
    std::unique_ptr<CDragState> drag_;
    SKeptObject<CSolidFacility> highlighted_;
    int cursorX_ = 0;
    int cursorY_ = 0;
};
