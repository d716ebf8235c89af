/*
 * Builds the furnished room and the running design dialog for the settings dialog tests, and plays
 * the user on the controls. Static objects choose the driver and register the wx environment
 * before main starts. SetUp fills the catalogue and models, reads a design, adds two facilities
 * and opens the dialog on it; TearDown closes the dialog before the design, models and catalogue
 * go. Meanwhile CSetupHook answers modal dialogs, and the control helpers set a control's state or
 * send its event without real mouse or keyboard input.
 */
#include "SetupDialogTestSupport.h"
#include <cstdlib>
#include <dlfcn.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/colordlg.h>
#include <wx/msgdlg.h>
#include <wx/radiobut.h>
#include <wx/slider.h>
#include <wx/spinbutt.h>
#include <wx/textctrl.h>
#include <wx/utils.h>
#include "CBrivaneSolidView.h"
#include "CCatalog.h"
#include "CSolidDesign.h"
#include "CSolidWnd.h"
#include "CurrentDisplayPrefs.h"
#include "DesignReader.h"
#include "ModelTestSupport.h"
#include "SDisplayPrefs.h"
#include "UiTestCatalog.h"

namespace {

// Pictures come from the software driver, the same on every machine.
struct SSoftwareDriver {
    // Set from a static constructor, so the variable is in place before any test opens a view.
    SSoftwareDriver() { setenv("SOLIDVIEW_DRIVER", "burnings", 1); }
} softwareDriver;

::testing::Environment* const wxEnv = ::testing::AddGlobalTestEnvironment(new CWxEnvironment);

const int kBoxModel = 1001;   // "冰箱", type 2001
const int kWallModel = 1002;  // "吊柜", type 2002

// The GTK colour dialog reads its answer back from its native widget after the hook, so the
// answer goes there too (looked up at run time: the test needs no GTK headers). The widget is a
// colour selection dialog or, in newer builds, a colour chooser.
template <class F>
F Gtk(const char* name)
{
    // dlsym gives null for a name the loaded libraries do not have, so callers test the pointer
    // before calling through it.
    return reinterpret_cast<F>(dlsym(RTLD_DEFAULT, name));
}

void SetNativeColour(wxColourDialog& dialog, const wxColour& colour)
{
    // Both structs repeat the memory layout of the GDK colour types, because their addresses go
    // straight to GTK functions; the order and width of the fields must stay as they are.
    struct SRgba {
        double red, green, blue, alpha;
    };
    struct SGdkColor {
        uint32_t pixel;
        uint16_t red, green, blue;
    };
    using FIsA = int (*)(void*, unsigned long);
    using FType = unsigned long (*)();
    const auto isA = Gtk<FIsA>("g_type_check_instance_is_a");
    void* widget = dialog.GetHandle();
    if (!isA || !widget)
        return;
    const auto selectionDialogType = Gtk<FType>("gtk_color_selection_dialog_get_type");
    const auto chooserType = Gtk<FType>("gtk_color_chooser_get_type");
    if (selectionDialogType && isA(widget, selectionDialogType())) {
        const auto selectionOf = Gtk<void* (*)(void*)>("gtk_color_selection_dialog_get_color_selection");
        const auto set = Gtk<void (*)(void*, const SGdkColor*)>("gtk_color_selection_set_current_color");
        // A factor of 257 spreads 0..255 over the whole 16-bit range: 255 * 257 = 65535, and 200
        // becomes 51400.
        const SGdkColor c{0, uint16_t(colour.Red() * 257), uint16_t(colour.Green() * 257), uint16_t(colour.Blue() * 257)};
        if (selectionOf && set)
            set(selectionOf(widget), &c);
    } else if (chooserType && isA(widget, chooserType())) {
        const auto set = Gtk<void (*)(void*, const SRgba*)>("gtk_color_chooser_set_rgba");
        const SRgba rgba{colour.Red() / 255.0, colour.Green() / 255.0, colour.Blue() / 255.0, 1.0};
        if (set)
            set(widget, &rgba);
    }
}

}  // namespace

int CSetupHook::Enter(wxDialog* dialog)
{
    // Any result other than wxID_NONE makes wx skip the modal loop and use it as the dialog's
    // answer, so the design dialog has to be let through first.
    if (dynamic_cast<CBrivaneSolidView*>(dialog))
        return wxID_NONE;
    if (auto* colours = dynamic_cast<wxColourDialog*>(dialog)) {
        ++colourDialogs;
        if (cancelColour)
            return wxID_CANCEL;
        colours->GetColourData().SetColour(colour);
        SetNativeColour(*colours, colour);
        return wxID_OK;
    }
    if (auto* box = dynamic_cast<wxMessageDialog*>(dialog)) {
        messages.push_back(box->GetMessage());
        return wxID_OK;
    }
    // With no driver set, an unexpected modal dialog is cancelled instead of blocking the test
    // run.
    if (!drive)
        return wxID_CANCEL;
    // The modal loop never starts for this dialog, so it is shown by hand, and events are pumped
    // before and after the driver acts on it.
    dialog->Show();
    Pump();
    drive(*dialog);
    Pump();
    return dialog->GetReturnCode();
}

void SetupDialogTest::SetUp()
{
    // The catalogue comes first, since the facility types below are looked up in it. A failed
    // ASSERT here skips the test body but TearDown still runs.
    PourUiTestCatalog({});
    models = std::make_unique<CFakeModelHost>();
    models->Set(kBoxModel, 1, Make3dsBox(1000, 800, 500, "M", ""));
    models->Set(kWallModel, 1, Make3dsBox(600, 400, 300, "M", ""));
    design = ReadDesignUtf8("<design _ag=\"600\" _af=\"600\" _am=\"0,0 4200,0 4200,3000 0,3000\">"
                           "<_ao><h _b3=\"301\" _at=\"2\" _au=\"2\" _df=\"5\"/></_ao></design>");
    ASSERT_TRUE(design && design->TopDesign() && !design->walls.empty());
    auto box = std::make_unique<CSolidFacility>(design.get());
    // Type ids lie 1000 above their model ids in the test catalogue: 1001 gives type 2001.
    box->type = TheCatalog().FindFacilityType(kBoxModel + 1000);
    box->size = {1000, 800, 500};
    box->position = {2100, 0, 1500};
    box->customZoom = 1.0;
    design->AddFacility(std::move(box));
    auto cabinet = std::make_unique<CSolidFacility>(design.get());
    cabinet->type = TheCatalog().FindFacilityType(kWallModel + 1000);
    cabinet->size = {600, 400, 300};
    cabinet->position = {1500, 1400, 0};
    cabinet->wall = design->walls[0].get();
    cabinet->wallSide = 0;
    design->AddFacility(std::move(cabinet));

    CurrentDisplayPrefs() = SDisplayPrefs();
    // Set before the dialog is built, so its first frame is already drawn without simple lighting.
    CurrentDisplayPrefs().simpleLighting = false;
    dialog = new CBrivaneSolidView(nullptr, *design);
    dialog->Show();
    Pump();
    ASSERT_TRUE(View().EngineStarted());
    ASSERT_TRUE(FreeFacility().node && WallFacility().node);
}

void SetupDialogTest::TearDown()
{
    if (dialog)
        dialog->Destroy();
    // Destroy() only queues a top-level window for deletion; events are pumped so that it can go
    // before the design it refers to.
    Pump();
    design.reset();
    models.reset();
    ClearUiTestCatalog();
    CurrentDisplayPrefs() = SDisplayPrefs();
}

CSolidWnd& SetupDialogTest::View() const
{
    return dialog->View();
}

CSolidFacility& SetupDialogTest::FreeFacility() const
{
    // Relies on the order of the AddFacility calls in SetUp: the box first, the wall cabinet
    // second.
    return *design->facilities[0];
}

CSolidFacility& SetupDialogTest::WallFacility() const
{
    return *design->facilities[1];
}

void SetupDialogTest::ShowBeside(wxDialog& setup)
{
    const wxRect view = View().GetScreenRect();
    setup.Move(view.GetLeft() + 8, view.GetTop() + 8);
    setup.Show();
    Pump();
}

wxWindow* Child(wxWindow& parent, int id)
{
    wxWindow* child = parent.FindWindow(id);
    // A failed EXPECT does not stop the test, so the caller can still receive null.
    EXPECT_NE(nullptr, child) << "no control " << id;
    return child;
}

void Type(wxTextCtrl& edit, const char* utf8)
{
    // SetValue sends a text event, which ChangeValue would not; the dialog's handler depends on
    // it.
    edit.SetValue(wxString::FromUTF8(utf8));
}

void Leave(wxTextCtrl& edit, wxWindow& to)
{
    // The keyboard focus does not really move: the edit gets a made-up event naming the window
    // that would take the focus. Pumping afterwards runs whatever the handler put off.
    wxFocusEvent event(wxEVT_KILL_FOCUS, edit.GetId());
    event.SetEventObject(&edit);
    event.SetWindow(&to);
    edit.GetEventHandler()->ProcessEvent(event);
    Pump();
}

namespace {

void SendSpin(wxSpinButton& spin, wxEventType type)
{
    wxSpinEvent event(type, spin.GetId());
    event.SetEventObject(&spin);
    spin.GetEventHandler()->ProcessEvent(event);
}

void SendCommand(wxWindow& control, wxEventType type, int value)
{
    wxCommandEvent event(type, control.GetId());
    event.SetEventObject(&control);
    event.SetInt(value);
    control.GetEventHandler()->ProcessEvent(event);
}

}  // namespace

void SpinUp(wxSpinButton& spin)
{
    SendSpin(spin, wxEVT_SPIN_UP);
}

void SpinDown(wxSpinButton& spin)
{
    SendSpin(spin, wxEVT_SPIN_DOWN);
}

void Click(wxCheckBox& box, bool checked)
{
    // Setting the state from code sends no event, so the command event follows by hand, after the
    // new state is in place.
    box.SetValue(checked);
    SendCommand(box, wxEVT_CHECKBOX, checked);
}

void Click(wxRadioButton& radio)
{
    radio.SetValue(true);
    SendCommand(radio, wxEVT_RADIOBUTTON, 1);
}

void Choose(wxChoice& choice, int index)
{
    choice.SetSelection(index);
    SendCommand(choice, wxEVT_CHOICE, index);
}

void Track(wxSlider& slider, int position)
{
    // The drag event carries the new position while the slider still holds its old value, so a
    // handler must read the position from the event. The value is set before the closing event.
    wxScrollEvent event(wxEVT_SCROLL_THUMBTRACK, slider.GetId(), position, wxHORIZONTAL);
    event.SetEventObject(&slider);
    slider.GetEventHandler()->ProcessEvent(event);
    slider.SetValue(position);
    wxScrollEvent done(wxEVT_SCROLL_CHANGED, slider.GetId(), position, wxHORIZONTAL);
    done.SetEventObject(&slider);
    slider.GetEventHandler()->ProcessEvent(done);
}

void Press(wxWindow& dialog, int buttonId)
{
    wxWindow* button = Child(dialog, buttonId);
    if (button)
        SendCommand(*button, wxEVT_BUTTON, 0);
}

wxString U(const char* utf8)
{
    return wxString::FromUTF8(utf8);
}

void Pump()
{
    PumpEvents();
}

void KeepScreen(const std::string& name)
{
    const char* folder = std::getenv("SV_DIALOG_SHOTS");
    if (!folder)
        return;
    // Ten rounds of 20 ms give windows about 200 ms to be mapped and painted before the screen is
    // read.
    for (int i = 0; i < 10; ++i) {
        wxYield();
        wxMilliSleep(20);
    }
    Display* display = XOpenDisplay(nullptr);
    if (!display)
        return;
    const Window root = DefaultRootWindow(display);
    XWindowAttributes attributes;
    XGetWindowAttributes(display, root, &attributes);
    XImage* picture = XGetImage(display, root, 0, 0, attributes.width, attributes.height, AllPlanes, ZPixmap);
    if (picture) {
        wxImage image(attributes.width, attributes.height);
        for (int y = 0; y < attributes.height; ++y)
            for (int x = 0; x < attributes.width; ++x) {
                const unsigned long p = XGetPixel(picture, x, y);
                // Takes the pixel as 0xRRGGBB: 0xFF8000 gives 255, 128, 0.
                image.SetRGB(x, y, (p >> 16) & 0xFF, (p >> 8) & 0xFF, p & 0xFF);
            }
        XDestroyImage(picture);
        // The handler list takes ownership of the new handler; the lookup keeps a second call from
        // adding it twice.
        if (!wxImage::FindHandler(wxBITMAP_TYPE_PNG))
            wxImage::AddHandler(new wxPNGHandler);
        image.SaveFile(wxString::FromUTF8(std::string(folder) + "/" + name + ".png"), wxBITMAP_TYPE_PNG);
    }
    XCloseDisplay(display);
}

long DifferentPixels(const wxImage& a, const wxImage& b)
{
    // An invalid image also gives -1, so a test asking for more than some number of pixels fails
    // instead of reading absent data.
    if (!a.IsOk() || !b.IsOk() || a.GetSize() != b.GetSize())
        return -1;
    long n = 0;
    const unsigned char* p = a.GetData();
    const unsigned char* q = b.GetData();
    // Both pointers move three bytes, one RGB pixel, at a time; a pixel counts once however many
    // of its channels differ.
    for (long i = 0, count = long(a.GetWidth()) * a.GetHeight(); i < count; ++i, p += 3, q += 3)
        if (p[0] != q[0] || p[1] != q[1] || p[2] != q[2])
            ++n;
    return n;
}
