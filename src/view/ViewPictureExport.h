#pragma once
// "导出图片": the view's last frame, at the view's size, into a picture file the user chooses
// (BMP, or PNG when the name ends in ".png").
class CSolidWnd;

// The file filter of the save-file dialog.
extern const char* const kPictureFileFilter;

// Asks for the file (through the modal seam) and writes it; false when the user cancelled or
// the file could not be written (the user is told then).
bool ExportViewPicture(CSolidWnd& view);
