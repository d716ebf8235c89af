/*
 * SolidView: the 3D room view and design dialog plug-in.
 *
 * Public C interface of libsolidview.so. Usable from C (C11) and C++.
 *
 * Call order:
 *   BeginPourMasterData            once: home directory, host variant code, the host callbacks
 *   SetRemoveTilesCallback         optional, after BeginPourMasterData: the callback that empties cells
 *   AddCandyCategory, AddCandyType,
 *   AddFacilityKind, AddFacilityCategory,
 *   AddFacilityModel, AddFacilityType   any number of times, in any order
 *   PostPourMasterData             once: links the catalog, sets PIXIEHOME, creates the render folders
 *   ShowSolidDesignDialog          any number of times (modal; runs on the calling thread)
 *   ClearMasterData                frees the catalog; a new pour may begin afterwards
 *
 * Threads: every export and every callback runs on the host's calling thread.
 *
 * Calls the plug-in refuses. A refused call changes nothing: it returns at once, leaves a
 * message for GetSolidViewLastError that names the export and what the host did wrong, and
 * reports SV_E_WRONG_THREAD or SV_E_ILLEGAL_METHOD_CALL where it can (the VT_ERROR result of
 * ShowSolidDesignDialog, the result of SaveSolidDesignPicture, a non-zero result of
 * BeginPourMasterData). The rules, in the order they are checked:
 *   1. Thread: while a pour is under way (BeginPourMasterData to ClearMasterData) every export
 *      is taken only on the thread that began it; from any other thread it is refused with
 *      SV_E_WRONG_THREAD (so a host whose pour thread ends must clear on it first). Free of
 *      this rule: GetSolidViewLastError (its text is kept per thread) and the VARIANT/BSTR
 *      helpers (they touch only what the caller hands them).
 *   2. Re-entry: while ShowSolidDesignDialog or SaveSolidDesignPicture runs (that is, from inside
 *      any callback), BeginPourMasterData, the six Add calls, PostPourMasterData,
 *      ShowSolidDesignDialog, SaveSolidDesignPicture and ClearMasterData are refused with
 *      SV_E_ILLEGAL_METHOD_CALL; the dialog or picture goes on unharmed. GetSolidViewLastError
 *      and the VARIANT/BSTR helpers may be called from a callback.
 *   3. Order (SV_E_ILLEGAL_METHOD_CALL): the Add calls only between BeginPourMasterData and
 *      PostPourMasterData; PostPourMasterData once after BeginPourMasterData;
 *      ShowSolidDesignDialog and SaveSolidDesignPicture only after PostPourMasterData.
 *      BeginPourMasterData is taken at any time (a pour under way is cleared first), and
 *      ClearMasterData too (a clear of nothing does nothing and succeeds).
 *
 * Text: const char* texts (names, paths) are in the code set of the process's LC_CTYPE locale
 * (the C/POSIX locale counts as UTF-8). Design XML travels as zero-terminated UTF-16.
 *
 * Ownership: picture bytes handed to AddCandyType, AddFacilityModel and GetCandyImage stay the
 * host's and must stay valid until ClearMasterData. Buffers obtained through GetModelData are
 * always handed back through FreeModelData. A result VARIANT is the caller's: free it with
 * VariantClear.
 *
 * Offline rendering (the dialog's "精细渲染" and "Kerkythea" buttons), all in the home folder:
 *   - The renderer's runtime files come from two resource packs there, "VC90DebugCRT.zip" and
 *     "RenderRes.zip" (zip files, one entry per resource named "TYPE/NAME"). The folders
 *     Microsoft.VC90.DebugCRT/ and Microsoft.VC90.CRT/ are filled only when they do not exist
 *     yet; shaders/ (type SDR) and the display drivers (type DISPLAYS, into the home folder) are
 *     rewritten on every job, with lower-case names. A missing pack stops the job with a message
 *     box. Names that would leave their folder are never written.
 *   - A job is Render/<t>.xml (the room element "_dg" as the dialog returns it, UTF-8, no byte
 *     order mark) and Render/<t>_roof.tif (the ceiling image, square), where <t> is the time in
 *     seconds since 1970 (its low 32 bits, signed decimal). Two jobs in the same second have the
 *     same name: the second overwrites the first.
 *   - The render program is homeDir + "RenderHost" (the Windows build's "RenderHost.exe"),
 *     started with posix_spawn and the one argument <t>, in the home folder, with the host's
 *     environment (PIXIEHOME included) and without the host's file descriptors above 2. The
 *     plug-in does not wait for it; a thread of its own reaps it, so it never stays a zombie, and
 *     the host's signal handling (SIGCHLD included) is not touched.
 *   - "Kerkythea" writes Render2/1.xml (Kerkythea's kernel settings and an empty scene),
 *     overwriting it every time.
 *   - No link below the home folder is followed (the home folder itself may be one): each file
 *     is made new beside its place and renamed into it. A link on the way, a file where a folder
 *     belongs, a render program that is missing or cannot be run, or a write that fails stops
 *     the job with a message box and starts nothing; no partial file is left. One resource
 *     unpacks to at most 64 MiB, one pack gives at most 256 MiB per job.
 */
#ifndef SOLIDVIEW_H
#define SOLIDVIEW_H

#include <stdint.h>
#include <uchar.h>

#ifdef __cplusplus
extern "C" {
#endif

/* Every export is declared through its function type <Name>Fn, so that a host that looks the
 * exports up with dlsym can cast to <Name>Fn* instead of writing the signatures again. */
#if defined(__GNUC__)
#define SOLIDVIEW_API __attribute__((visibility("default")))
#else
#define SOLIDVIEW_API
#endif

/* ---- The small VARIANT / BSTR layer ------------------------------------------------------- */

typedef char16_t OLECHAR;
/* A BSTR points at the first UTF-16 unit of a zero-terminated string; the 32-bit byte length
 * (without the terminator) is stored just before it. A null BSTR is the empty string. */
typedef OLECHAR* BSTR;
typedef int32_t HRESULT;
typedef uint16_t VARTYPE;

enum {
    VT_EMPTY = 0,
    VT_I4 = 3,
    VT_BSTR = 8,
    VT_ERROR = 10
};

#define SV_S_OK ((HRESULT)0)
#define SV_E_INVALIDARG ((HRESULT)0x80070057)
#define SV_E_OUTOFMEMORY ((HRESULT)0x8007000E)
#define SV_E_FAIL ((HRESULT)0x80004005)
/* A call the plug-in refused because of when it came (see "Calls the plug-in refuses" above):
 * out of the call order, or while one of its dialogs or picture exports was under way (from
 * inside a callback). Windows' E_ILLEGAL_METHOD_CALL. */
#define SV_E_ILLEGAL_METHOD_CALL ((HRESULT)0x8000000E)
/* A call the plug-in refused because it came on another thread than the one that began the
 * pour. Windows' RPC_E_WRONG_THREAD. */
#define SV_E_WRONG_THREAD ((HRESULT)0x8001010E)

typedef struct VARIANT {
    VARTYPE vt;
    uint16_t reserved1, reserved2, reserved3;
    union {
        int32_t lVal;     /* VT_I4 */
        BSTR bstrVal;     /* VT_BSTR */
        HRESULT scode;    /* VT_ERROR */
        void* reserved[2];
    } value;
} VARIANT;

typedef void VariantInitFn(VARIANT* v);
SOLIDVIEW_API VariantInitFn VariantInit;
/* Frees what the variant holds (a BSTR) and leaves it VT_EMPTY. */
typedef HRESULT VariantClearFn(VARIANT* v);
SOLIDVIEW_API VariantClearFn VariantClear;
typedef BSTR SysAllocStringFn(const OLECHAR* text);
SOLIDVIEW_API SysAllocStringFn SysAllocString;
typedef BSTR SysAllocStringLenFn(const OLECHAR* text, uint32_t length);
SOLIDVIEW_API SysAllocStringLenFn SysAllocStringLen;
typedef void SysFreeStringFn(BSTR text);
SOLIDVIEW_API SysFreeStringFn SysFreeString;
/* Number of UTF-16 units, without the terminator. */
typedef uint32_t SysStringLenFn(BSTR text);
SOLIDVIEW_API SysStringLenFn SysStringLen;

/* ---- Host callbacks ----------------------------------------------------------------------- */

/* Releases a buffer obtained from GetModelData. */
typedef void (*FreeModelDataProc)(void* data);
/* Hands out the mesh of a facility model: *data points at a 32-bit little-endian format word
 * (1: 3DS, 2: DirectX .x, anything else: no mesh) followed by the file; *size counts the whole
 * buffer including the word. */
typedef void (*GetModelDataProc)(int modelKey, void** data, int* size);
/* A ceiling product was dropped onto the ceiling; returns the key of the new element.
 * Grid placement: x, y are the grid column and row, each plus the ceiling's first column or row;
 * free placement: the plan point in millimetres plus the left and top of the ceiling's
 * cell-aligned bounds (see the README on how that meets the design XML). */
typedef int (*AddHostProc)(int candyTypeKey, double x, double y, int angle);
/* A placed element was dragged by (dx, dy) (cells or millimetres); non-zero: the host removed it. */
typedef int (*MoveHostProc)(int hostKey, double dx, double dy);
typedef void (*DeleteHostProc)(int hostKey);
/* degrees: 90 for a turn of +90, 270 for a turn of -90. */
typedef void (*RotateHostProc)(int hostKey, int degrees);
/* columns, rows: comma-separated decimal pairs: the painted block's first and last cell, then the
 * first and last cell of each panel along that axis, every number the grid cell plus the
 * ceiling's first column (columns) or row (rows), as in AddHost. MoveHost reports plain deltas. */
typedef void (*PlaceTilesProc)(int candyTypeKey, int angle, const char* columns, const char* rows);
/* Hands out the encoded picture of a candy type poured without one; a size below 1 means "not
 * available yet" (the plug-in asks again on a later use). The bytes stay the host's and must
 * stay valid until ClearMasterData. */
typedef void (*GetCandyImageProc)(int candyTypeKey, void** data, int* size);
/* Empties a block of cells: every panel that overlaps the block goes. columns, rows: the block's
 * first and last cell, "first,last", numbered as in PlaceTiles (the first pair of a PlaceTiles
 * text). The plug-in calls it when the user undoes a paint stroke over cells that were empty
 * (or panels laid with a move); see SetRemoveTilesCallback. */
typedef void (*RemoveTilesProc)(const char* columns, const char* rows);

/* Optional: registers the callback that empties a block of cells (null unregisters it). Call
 * it after BeginPourMasterData; a new BeginPourMasterData and ClearMasterData forget it. A host
 * that never registers one keeps working as before, except that a paint stroke over cells that
 * were empty, and a move that laid panels into the cells it left, cannot be undone (the dialog
 * says why and keeps the step). Refused, with a message
 * for GetSolidViewLastError, before BeginPourMasterData, on another thread than the pour's and
 * while a dialog or picture export is under way (from inside a callback). */
typedef void SetRemoveTilesCallbackFn(RemoveTilesProc removeTiles);
SOLIDVIEW_API SetRemoveTilesCallbackFn SetRemoveTilesCallback;

/* ---- Catalog ------------------------------------------------------------------------------ */

/* homeDir: the host's installation folder with a trailing '/' (null reads as ""). hostMode 92
 * drops the leading "all categories" entry of the category filter. reserved is stored, never
 * read. Returns 0, or the error HRESULT of a refused or failed call. A second call without
 * ClearMasterData clears the previous catalog first. The calling thread becomes the pour's
 * thread until ClearMasterData. */
typedef int BeginPourMasterDataFn(const char* homeDir, int hostMode,
                                  FreeModelDataProc freeModelData,
                                  GetModelDataProc getModelData,
                                  int reserved,
                                  AddHostProc addHost,
                                  MoveHostProc moveHost,
                                  DeleteHostProc deleteHost,
                                  RotateHostProc rotateHost,
                                  PlaceTilesProc placeTiles,
                                  GetCandyImageProc getCandyImage);
SOLIDVIEW_API BeginPourMasterDataFn BeginPourMasterData;

typedef void AddCandyCategoryFn(int key, const char* name, int tag);
SOLIDVIEW_API AddCandyCategoryFn AddCandyCategory;

/* kind: 1 panel, 2 strip panel, 3 appliance (panel ceiling), 4 appliance (strip ceiling),
 * 5 appliance for both, 6 art-ceiling item. Sizes in millimetres, rotation in degrees. */
typedef void AddCandyTypeFn(int key, const char* name, int kind, int categoryKey,
                            int width, int height, int rotation, int listed,
                            int stripSizeFromWidth, const void* imageData, int imageSize,
                            int freePlacement);
SOLIDVIEW_API AddCandyTypeFn AddCandyType;

typedef void AddFacilityKindFn(int key, const char* name);
SOLIDVIEW_API AddFacilityKindFn AddFacilityKind;
/* parentKey 0 or less: top level. */
typedef void AddFacilityCategoryFn(int key, int parentKey, const char* name);
SOLIDVIEW_API AddFacilityCategoryFn AddFacilityCategory;

/* modelCode: 0 light source, 1 3D model, 2 door or window, 3 floor tile, 4 wall tile,
 * 5 waistline. meshRotation and fixedSize point at three floats or are null. */
typedef void AddFacilityModelFn(int key, const char* name, int modelCode,
                                int thumbWidth, int thumbHeight,
                                const void* pictureData, int pictureSize,
                                int width, int height,
                                const void* textureData, int textureSize,
                                double scale, const float* meshRotation,
                                double xScale, double yScale, const float* fixedSize,
                                int flipAxes);
SOLIDVIEW_API AddFacilityModelFn AddFacilityModel;

typedef void AddFacilityTypeFn(int key, const char* name, int kindKey, int categoryKey,
                               int modelKey);
SOLIDVIEW_API AddFacilityTypeFn AddFacilityType;

/* Links the catalog, sets PIXIEHOME to the home directory and creates homeDir/Render/ and
 * homeDir/Render2/. */
typedef void PostPourMasterDataFn(void);
SOLIDVIEW_API PostPourMasterDataFn PostPourMasterData;

/* ---- Design dialog ------------------------------------------------------------------------ */

/* Opens the modal 3D design dialog on the design (UTF-16 XML, zero-terminated; null or empty
 * gives the default design) and, when it closes, stores the room element "_dg" as UTF-16 XML
 * (VT_BSTR) in *result. The previous content of *result is cleared first.
 * On failure *result is VT_ERROR with an HRESULT in value.scode: SV_E_INVALIDARG for malformed
 * design data (text that is not well-formed XML included; an all-blank text is the default design),
 * SV_E_WRONG_THREAD or SV_E_ILLEGAL_METHOD_CALL for a refused call (see above),
 * SV_E_OUTOFMEMORY when the result cannot be allocated, SV_E_FAIL otherwise;
 * GetSolidViewLastError tells what went wrong. */
typedef void ShowSolidDesignDialogFn(const char16_t* designXml, VARIANT* result);
SOLIDVIEW_API ShowSolidDesignDialogFn ShowSolidDesignDialog;

/* Frees the catalog (and the last result document). */
typedef void ClearMasterDataFn(void);
SOLIDVIEW_API ClearMasterDataFn ClearMasterData;

/* ---- Beyond the dialog -------------------------------------------------------------------- */

/* UTF-8 message of the last failed or refused call on the calling thread, or "" after a call
 * that succeeded. The text stays valid until the thread's next call into the plug-in. May be
 * called on any thread and from inside callbacks. */
typedef const char* GetSolidViewLastErrorFn(void);
SOLIDVIEW_API GetSolidViewLastErrorFn GetSolidViewLastError;

/* Renders the design as the dialog would first show it into a picture file of width x height
 * pixels (BMP, or PNG when the path ends in ".png"), without opening a window. Call it between
 * PostPourMasterData and ClearMasterData (the design's keys name catalog rows). Returns
 * SV_S_OK or an error HRESULT (see GetSolidViewLastError). */
typedef HRESULT SaveSolidDesignPictureFn(const char16_t* designXml, int width, int height,
                                         const char* path);
SOLIDVIEW_API SaveSolidDesignPictureFn SaveSolidDesignPicture;

#ifdef __cplusplus
}
#endif

#endif /* SOLIDVIEW_H */
