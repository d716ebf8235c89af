/*
 * A host as a third party writes one against the installed plug-in: it includes <solidview.h>,
 * links -lsolidview (no dlopen), pours a small catalog, saves a picture of a small room without
 * a window and checks that a PNG came out.
 *   consumer <home folder/> <out.png>
 */
#include <solidview.h>
#include <stdio.h>
#include <string.h>
#include <uchar.h>

/* Walks the exported calls in the order a pour needs: begin with the host callbacks, add rows,
   post, save, clear. The callbacks are stubs that ignore their arguments, and any failed check
   ends main at once. Wrong usage exits with 2, a failed step with 1 and success with 0. */
static void FreeModel(void* data) { (void)data; }
static void GetModel(int key, void** data, int* size) { (void)key; *data = NULL; *size = 0; }
static int AddHost(int key, double x, double y, int angle) { (void)key; (void)x; (void)y; (void)angle; return 1; }
static int MoveHost(int key, double dx, double dy) { (void)key; (void)dx; (void)dy; return 0; }
static void DeleteHost(int key) { (void)key; }
static void RotateHost(int key, int degrees) { (void)key; (void)degrees; }
static void PlaceTiles(int key, int angle, const char* c, const char* r) { (void)key; (void)angle; (void)c; (void)r; }
static void GetCandyImage(int key, void** data, int* size) { (void)key; (void)data; (void)size; }

int main(int argc, char** argv)
{
    if (argc != 3) {
        fprintf(stderr, "usage: consumer <home/> <out.png>\n");
        return 2;
    }
    BeginPourMasterData(argv[1], 0, FreeModel, GetModel, 0, AddHost, MoveHost, DeleteHost, RotateHost, PlaceTiles,
                        GetCandyImage);
    AddCandyCategory(10, "panels", 0);
    AddCandyType(104, "white panel 600", 1, 10, 600, 600, 0, 1, 0, NULL, 0, 0);
    PostPourMasterData();
    /* The results of the begin, add and post calls are not looked at; one read of the error text
       covers them, and an empty text counts as success. */
    if (GetSolidViewLastError()[0] != 0) {
        fprintf(stderr, "consumer: the pour failed: %s\n", GetSolidViewLastError());
        return 1;
    }
    /* The 1800 x 1200 outline on a 600 grid gives three columns and two rows. Both panels name key
       104, the candy type poured above. */
    static const char16_t design[] =
        u"<design _ag=\"600\" _af=\"600\" _am=\"0,0 1800,0 1800,1200 0,1200\"><_an>"
        u"<_aq _ar=\"104\" _as=\"0\" _at=\"0\" _au=\"0\"/><_aq _ar=\"104\" _as=\"0\" _at=\"1\" _au=\"1\"/>"
        u"</_an></design>";
    HRESULT hr = SaveSolidDesignPicture(design, 160, 120, argv[2]);
    if (hr != SV_S_OK) {
        fprintf(stderr, "consumer: SaveSolidDesignPicture failed (0x%08X): %s\n", (unsigned)hr,
                GetSolidViewLastError());
        ClearMasterData();
        return 1;
    }
    ClearMasterData();
    FILE* f = fopen(argv[2], "rb");
    unsigned char head[8] = {0};
    /* A file that cannot be opened leaves got at 0, so it fails the same length check as a file
       shorter than eight bytes. */
    size_t got = f != NULL ? fread(head, 1, sizeof head, f) : 0;
    if (f != NULL)
        fclose(f);
    /* Only the eight signature bytes are compared; the picture itself is not decoded. */
    if (got != sizeof head || memcmp(head, "\x89PNG\r\n\x1a\n", 8) != 0) {
        fprintf(stderr, "consumer: %s is not a PNG\n", argv[2]);
        return 1;
    }
    printf("consumer: picture written to %s\n", argv[2]);
    return 0;
}
