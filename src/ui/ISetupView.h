#pragma once
// What the settings dialogs' rules need of the 3D view behind them: the display preferences
// applied with a redraw, one frame drawn, and the scene manager (for the models' 3D sizes).
// The dialogs hand in the real view; the logic tests a recording one.
namespace irr { namespace scene { class ISceneManager; } }
class CSolidWnd;

class ISetupView {
public:
    virtual ~ISetupView() = default;
    virtual void ApplyDisplayPrefs() = 0;  // the current record, then a frame
    virtual void DrawFrame() = 0;
    virtual irr::scene::ISceneManager* SceneManager() const = 0;
};

// The real view as a setup view.
class CSolidWndSetupView : public ISetupView {
public:
    explicit CSolidWndSetupView(CSolidWnd& view) : view(view) {}
    void ApplyDisplayPrefs() override;
    void DrawFrame() override;
    irr::scene::ISceneManager* SceneManager() const override;

private:
    CSolidWnd& view;
};
