#pragma once
// A modal hook for the dialog tests: every message box is answered with OK and its text, caption
// and style are kept; every other dialog (the design dialog itself among them) runs as it would.
#include <string>
#include <vector>
#include <wx/modalhook.h>
#include <wx/msgdlg.h>

class CMessageBoxRecorder : public wxModalDialogHook {
public:
    CMessageBoxRecorder() { Register(); }
    ~CMessageBoxRecorder() override { Unregister(); }
    int Enter(wxDialog* dialog) override
    {
        auto* box = dynamic_cast<wxMessageDialog*>(dialog);
        if (!box)
            return wxID_NONE;
        texts.push_back(box->GetMessage().utf8_string());
        captions.push_back(box->GetTitle().utf8_string());
        styles.push_back(box->GetMessageDialogStyle());
        return wxID_OK;
    }
    void Exit(wxDialog*) override {}

    std::vector<std::string> texts, captions;
    std::vector<long> styles;
};
