/*
 * Forwards each call to the wrapped CSolidWnd, held by reference, which must outlive the adapter.
 */
#include "ISetupView.h"
#include "CSolidWnd.h"

void CSolidWndSetupView::ApplyDisplayPrefs()
{
    view.ApplyDisplayPrefs(true);
}

void CSolidWndSetupView::DrawFrame()
{
    view.DrawFrame();
}

irr::scene::ISceneManager* CSolidWndSetupView::SceneManager() const
{
    return view.SceneManager();
}
