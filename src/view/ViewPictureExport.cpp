#include "ViewPictureExport.h"

#include <stdexcept>
#include "COffscreenFrame.h"
#include "CSolidWnd.h"
#include "FramePictureFile.h"
#include "ModalSeam.h"

const char* const kPictureFileFilter = "位图文件(*.bmp)|*.bmp|PNG 图片(*.png)|*.png";

bool ExportViewPicture(CSolidWnd& view) {
    wxString path;
    if (!ChooseSaveFile(&view, wxString::FromUTF8(kPictureFileFilter), "bmp", path)) return false;
    // The picture is the frame the view shows; only a view that has drawn none yet draws it.
    const COffscreenFrame* frame = view.Engine().Frame();
    if (!frame || frame->Rgb().empty()) {
        view.DrawFrame();
        frame = view.Engine().Frame();
    }
    try {
        if (!frame || frame->Rgb().empty() || !view.VideoDriver())
            throw std::runtime_error("the view has no picture");
        WriteFramePicture(*view.VideoDriver(), *frame, std::string(path.fn_str()));
    } catch (const std::exception&) {
        // A picture that was not written is never reported as saved.
        ShowMessageBox(&view, wxString::FromUTF8("无法保存图片文件：\n") + path, wxEmptyString, wxOK | wxICON_ERROR);
        return false;
    }
    return true;
}
