/*
 * Applies the plug-in's edit callbacks directly to the XML tree of the open design.
 * HostCeilingBegin stores the document and derives from its outline and cell size the frame that
 * turns reported cells and points into the file's own. Each callback then finds or creates its
 * element, writes the converted numbers as attributes and leaves a short message in the note.
 * Without a design the callbacks return early with an empty note. The candy sizes are a separate
 * table, filled before they are needed and kept across designs until they are forgotten.
 */
#include "HostCeiling.h"

#include <math.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

/* Borrowed from the caller, who must keep the document alive until HostCeilingEnd. Null means no
   ceiling to change. */
static xmlDocPtr g_design;

typedef struct {
    int key;
    int width;
    int height;
    int freePlacement;
} SCandySize;

static SCandySize* g_candies;
static size_t g_candyCount;

/* Where the callbacks' numbers meet the file's. The plug-in reports a cell as its grid cell plus
 * the ceiling's first column (and row), and a free point as its plan point plus the left (and
 * top) of the ceiling's cell-aligned bounds; the file counts cells from the first column and free
 * points from the aligned left, in the grid's own space. The sample host works this out for a
 * plain grid (no special columns or rows left of or above the ceiling), as its designs have. */
typedef struct {
    int firstColumn, firstRow;
    double alignedLeft, alignedTop; /* grid space */
    double originX, originY;
} SCeilingFrame;

static SCeilingFrame g_frame;

static double Number(xmlNodePtr e, const char* name, double fallback);
static xmlNodePtr Root(void);

/* The first two numbers of a list attribute, or 0 and 0. */
static void ReadPair(xmlNodePtr e, const char* name, double* x, double* y)
{
    *x = *y = 0;
    /* xmlGetProp returns a copy that has to be released with xmlFree, or null when the attribute
       is absent. */
    xmlChar* v = xmlGetProp(e, BAD_CAST name);
    if (v != NULL) {
        double a = 0, b = 0;
        /* The bracketed part skips blanks and commas without being counted, so success is 2:
           "12.5, 30" gives 12.5 and 30. If either number is missing or not finite, both stay 0. */
        if (sscanf((const char*)v, "%lf%*[ ,]%lf", &a, &b) == 2 && isfinite(a) && isfinite(b)) {
            *x = a;
            *y = b;
        }
    }
    xmlFree(v);
}

/* The smallest x and y of the outline "_am" ("x,y x,y ..."). */
static int OutlineTopLeft(xmlNodePtr e, double* minX, double* minY)
{
    xmlChar* v = xmlGetProp(e, BAD_CAST "_am");
    int any = 0;
    const char* p = (const char*)v;
    while (p != NULL && *p) {
        double x, y;
        int used = 0;
        /* %n stores how many characters were read and is not counted in the result, so a complete
           pair gives 2. Scanning stops at the first malformed pair and keeps the minimum found so
           far. */
        if (sscanf(p, " %lf , %lf%n", &x, &y, &used) != 2 || used == 0)
            break;
        /* The first point is taken unconditionally, as the outputs hold no minimum yet. The two
           axes are independent: "10,20 5,40" gives 5 and 20, which need not be a corner. */
        if (!any || x < *minX)
            *minX = x;
        if (!any || y < *minY)
            *minY = y;
        any = 1;
        p += used;
    }
    xmlFree(v);
    return any;
}

static void ReadCeilingFrame(void)
{
    /* Clears the frame of the previous design. If there is no root or outline it stays all zero,
       and the conversions below leave numbers unchanged. */
    memset(&g_frame, 0, sizeof g_frame);
    xmlNodePtr root = Root();
    double minX = 0, minY = 0;
    if (root == NULL || !OutlineTopLeft(root, &minX, &minY))
        return;
    ReadPair(root, "realGridOffset", &g_frame.originX, &g_frame.originY);
    const double cw = Number(root, "_ag", 0), ch = Number(root, "_af", 0);
    /* A missing cell width reads as 0; skipping it avoids the division and leaves the first column
       at 0. */
    if (cw > 0) {
        /* floor rounds towards the lower cell also for negative offsets: -50 with cells of 100
           gives column -1 and an aligned left of -100, where a plain cast would give column 0. */
        g_frame.firstColumn = (int)floor((minX - g_frame.originX) / cw);
        g_frame.alignedLeft = g_frame.firstColumn * cw;
    }
    if (ch > 0) {
        g_frame.firstRow = (int)floor((minY - g_frame.originY) / ch);
        g_frame.alignedTop = g_frame.firstRow * ch;
    }
}

/* A reported cell or free point in the file's frame. */
static double FileColumn(double column) { return column - 2.0 * g_frame.firstColumn; }
/* The first row is subtracted twice: once because the plug-in added it, once because the file
   counts from it. With a first row of 3, grid row 5 is reported as 8 and becomes file row 2. */
static double FileRow(double row) { return row - 2.0 * g_frame.firstRow; }
/* Free points also lose the grid's origin, as they are reported in plan space. With an aligned
   left of 600 and an origin of 50, a reported 1950 becomes 1950 - 1200 - 50 = 700. */
static double FileX(double x) { return x - 2.0 * g_frame.alignedLeft - g_frame.originX; }
static double FileY(double y) { return y - 2.0 * g_frame.alignedTop - g_frame.originY; }

void HostCeilingBegin(xmlDocPtr design)
{
    /* Set before the frame is read, because ReadCeilingFrame reaches the document through Root. */
    g_design = design;
    ReadCeilingFrame();
}

/* Only lets go of the pointer; the document stays with the caller and the candy sizes remain. */
void HostCeilingEnd(void) { g_design = NULL; }

/* When memory runs out the candy simply stays unknown: it then counts as not freely placed and as
   covering one cell. */
void HostCeilingNoteCandy(int key, int width, int height, int freePlacement)
{
    SCandySize* grown = realloc(g_candies, (g_candyCount + 1) * sizeof *grown);
    if (grown == NULL)
        return;
    g_candies = grown;
    g_candies[g_candyCount++] = (SCandySize){key, width, height, freePlacement};
}

void HostCeilingForgetCandies(void)
{
    free(g_candies);
    g_candies = NULL;
    g_candyCount = 0;
}

/* The first entry noted for a key wins. The pointer is valid only until the list grows or is
   cleared. */
static const SCandySize* FindCandy(int key)
{
    for (size_t i = 0; i < g_candyCount; ++i)
        if (g_candies[i].key == key)
            return &g_candies[i];
    return NULL;
}

/* ---- The XML of the ceiling -------------------------------------------------------------- */

static xmlNodePtr Root(void) { return g_design != NULL ? xmlDocGetRootElement(g_design) : NULL; }

/* Returns the first child element of that name, passing over text nodes such as indentation. With
   create set, a missing one is appended, so a design without the list gains it on the first
   addition. */
static xmlNodePtr Child(xmlNodePtr parent, const char* name, int create)
{
    for (xmlNodePtr c = parent->children; c != NULL; c = c->next)
        if (c->type == XML_ELEMENT_NODE && xmlStrcmp(c->name, BAD_CAST name) == 0)
            return c;
    return create ? xmlNewChild(parent, NULL, BAD_CAST name, NULL) : NULL;
}

/* An empty attribute counts as absent. */
static int HasAttr(xmlNodePtr e, const char* name)
{
    xmlChar* v = xmlGetProp(e, BAD_CAST name);
    int present = v != NULL && v[0] != 0;
    xmlFree(v);
    return present;
}

/* Takes the number at the start of the attribute and ignores what follows, so "12mm" reads as 12.
   Absent, unreadable or non-finite values give the fallback. */
static double Number(xmlNodePtr e, const char* name, double fallback)
{
    xmlChar* v = xmlGetProp(e, BAD_CAST name);
    double value = fallback;
    if (v != NULL) {
        char* end = NULL;
        double d = strtod((const char*)v, &end);
        if (end != (char*)v && isfinite(d))
            value = d;
    }
    xmlFree(v);
    return value;
}

static void SetNumber(xmlNodePtr e, const char* name, double value)
{
    char text[64];
    /* Whole numbers are written out in full, because %.6g would turn 1200000 into 1.2e+06.
       Fractions keep six significant digits: 1234.5678 becomes 1234.57. */
    if (value == floor(value) && fabs(value) < 1e15)
        snprintf(text, sizeof text, "%.0f", value);
    else
        snprintf(text, sizeof text, "%.6g", value);
    xmlSetProp(e, BAD_CAST name, BAD_CAST text);
}

/* The match is exact, so "True" counts as false. */
static int IsTrue(xmlNodePtr e, const char* name)
{
    xmlChar* v = xmlGetProp(e, BAD_CAST name);
    int yes = v != NULL && (xmlStrcmp(v, BAD_CAST "true") == 0 || xmlStrcmp(v, BAD_CAST "1") == 0);
    xmlFree(v);
    return yes;
}

/* The appliance element with the key: the last one, as the plug-in finds it. */
static xmlNodePtr FindHost(int key)
{
    xmlNodePtr root = Root();
    xmlNodePtr list = root != NULL ? Child(root, "_ao", 0) : NULL;
    xmlNodePtr found = NULL;
    if (list == NULL)
        return NULL;
    /* The loop runs to the end on purpose of the last match winning. An element without "_df"
       reads as key 0. */
    for (xmlNodePtr c = list->children; c != NULL; c = c->next)
        if (c->type == XML_ELEMENT_NODE && (int)Number(c, "_df", 0) == key)
            found = c;
    return found;
}

/* ---- The callbacks ----------------------------------------------------------------------- */

void HostCeilingAddHost(int hostKey, int candyTypeKey, double x, double y, int angle, char* note, size_t size)
{
    /* Emptied first, so every early return leaves a valid empty message. */
    snprintf(note, size, "%s", "");
    xmlNodePtr root = Root();
    if (root == NULL)
        return;
    const SCandySize* candy = FindCandy(candyTypeKey);
    /* Free placement comes from the ceiling as a whole or from the candy alone, and decides which
       pair of attributes is written and which conversion applies. */
    const int freely = IsTrue(root, "_ah") || (candy != NULL && candy->freePlacement);
    xmlNodePtr host = xmlNewChild(Child(root, "_ao", 1), NULL, BAD_CAST "_ap", NULL);
    SetNumber(host, "_b3", candyTypeKey);
    SetNumber(host, "_as", angle);
    SetNumber(host, freely ? "_b4" : "_at", freely ? FileX(x) : FileColumn(x));
    SetNumber(host, freely ? "_b5" : "_au", freely ? FileY(y) : FileRow(y));
    SetNumber(host, "_df", hostKey);
    snprintf(note, size, "added to the ceiling");
}

/* Takes differences, so no frame conversion is needed: the constant offsets cancel out. The answer
   is 0 in every case. */
int HostCeilingMoveHost(int hostKey, double dx, double dy, char* note, size_t size)
{
    snprintf(note, size, "%s", "");
    if (Root() == NULL)
        return 0;
    xmlNodePtr host = FindHost(hostKey);
    if (host == NULL) {
        snprintf(note, size, "not in the ceiling: left alone");
        return 0;
    }
    /* Millimetres for a freely placed element, cells otherwise. */
    const char* ax = HasAttr(host, "_b4") ? "_b4" : "_at";
    /* Tests "_b4" for this axis too, so x and y always come from the same pair of attributes. */
    const char* ay = HasAttr(host, "_b4") ? "_b5" : "_au";
    SetNumber(host, ax, Number(host, ax, 0) + dx);
    SetNumber(host, ay, Number(host, ay, 0) + dy);
    /* Reads the attributes back, so the message shows the values as stored after rounding. */
    snprintf(note, size, "now at %s %g, %s %g", ax, Number(host, ax, 0), ay, Number(host, ay, 0));
    return 0;
}

void HostCeilingDeleteHost(int hostKey, char* note, size_t size)
{
    snprintf(note, size, "%s", "");
    xmlNodePtr host = FindHost(hostKey);
    if (host == NULL)
        return;
    /* Freeing a node does not detach it, so it is unlinked first; otherwise its siblings would
       still point to it. */
    xmlUnlinkNode(host);
    xmlFreeNode(host);
    snprintf(note, size, "removed from the ceiling");
}

void HostCeilingRotateHost(int hostKey, int degrees, char* note, size_t size)
{
    snprintf(note, size, "%s", "");
    xmlNodePtr host = FindHost(hostKey);
    if (host == NULL)
        return;
    /* The remainder in C keeps the sign, so 360 is added and the remainder taken again: 0 turned
       by -90 gives 270, and 350 turned by 20 gives 10. */
    const int angle = (((int)Number(host, "_as", 0) + degrees) % 360 + 360) % 360;
    SetNumber(host, "_as", angle);
    snprintf(note, size, "now at %d degrees", angle);
}

/* A PlaceTiles text: the block's first and last cell, then first and last of each panel. */
typedef struct {
    int first, last;
    /* Allocated by ParseSpan and freed by HostCeilingPlaceTiles. */
    int* hops; /* pairs */
    size_t hopCount;
} SSpan;

/* "0,3,0,1,2,3" gives first 0, last 3 and two pairs, 0-1 and 2-3. On -1 nothing is left for the
   caller to free. */
static int ParseSpan(const char* text, SSpan* span)
{
    memset(span, 0, sizeof *span);
    size_t count = 0, capacity = 0;
    int* numbers = NULL;
    const char* p = text;
    while (p != NULL && *p) {
        char* end = NULL;
        long v = strtol(p, &end, 10);
        if (end == p || v < -1000000000L || v > 1000000000L)
            break;
        if (count == capacity) {
            capacity = capacity ? capacity * 2 : 16;
            int* grown = realloc(numbers, capacity * sizeof *grown);
            if (grown == NULL)
                break;
            numbers = grown;
        }
        numbers[count++] = (int)v;
        p = *end == ',' ? end + 1 : NULL;
        if (*end != ',' && *end != 0)
            count = 1; /* malformed: refused below */
    }
    /* At least the block pair and one panel pair are required, and no half pair, so hopCount is 1
       or more from here on. */
    if (count < 4 || count % 2 != 0) {
        free(numbers);
        return -1;
    }
    span->first = numbers[0];
    span->last = numbers[1];
    span->hopCount = (count - 2) / 2;
    span->hops = malloc(span->hopCount * 2 * sizeof(int));
    if (span->hops == NULL) {
        free(numbers);
        return -1;
    }
    memcpy(span->hops, numbers + 2, span->hopCount * 2 * sizeof(int));
    free(numbers);
    return 0;
}

/* A reported span in the file's cells. */
static void ToFileSpan(SSpan* span, int first)
{
    /* The same double shift as in FileColumn and FileRow, done in integers. */
    span->first -= 2 * first;
    span->last -= 2 * first;
    for (size_t i = 0; i < 2 * span->hopCount; ++i)
        span->hops[i] -= 2 * first;
}

/* The cells a panel element covers, from its size (its own or its candy's), its turn and the
 * ceiling's cell size (special columns and rows are not modelled here). */
static void CoveredCells(xmlNodePtr tile, int cellWidth, int cellHeight, int* lastColumn, int* lastRow)
{
    const int column = (int)Number(tile, "_at", 0), row = (int)Number(tile, "_au", 0);
    const SCandySize* candy = FindCandy((int)Number(tile, "_ar", 0));
    /* "_me" decides for both dimensions, so a panel's own size is never mixed with the candy's.
       With neither known the size is 0, which ends up as one cell. */
    double w = HasAttr(tile, "_me") ? Number(tile, "_me", 0) : candy ? candy->width : 0;
    double h = HasAttr(tile, "_me") ? Number(tile, "_mf", 0) : candy ? candy->height : 0;
    /* Odd quarter turns swap the sides: 90 and 270 give 1 and 3, while 180 gives 2 and keeps them. */
    if (((int)Number(tile, "_as", 0) / 90) % 2 != 0) {
        double t = w;
        w = h;
        h = t;
    }
    /* A partly covered cell counts in full: a width of 650 on cells of 600 takes two, so a panel
       at column 4 ends at column 5. */
    int cw = cellWidth > 0 ? (int)ceil(w / cellWidth) : 1, ch = cellHeight > 0 ? (int)ceil(h / cellHeight) : 1;
    *lastColumn = column + (cw > 1 ? cw : 1) - 1;
    *lastRow = row + (ch > 1 ? ch : 1) - 1;
}

/* Removes the panels of the list that overlap the block (file cells); how many went. */
static int RemoveOverlapping(xmlNodePtr list, int firstColumn, int lastColumnOfBlock, int firstRow, int lastRowOfBlock)
{
    xmlNodePtr root = Root();
    const int cellWidth = (int)Number(root, "_ag", 0), cellHeight = (int)Number(root, "_af", 0);
    int removed = 0;
    for (xmlNodePtr t = list->children, next; t != NULL; t = next) {
        /* Fetched before the panel may be freed, as its next pointer is gone afterwards. */
        next = t->next;
        if (t->type != XML_ELEMENT_NODE)
            continue;
        int lastColumn, lastRow;
        CoveredCells(t, cellWidth, cellHeight, &lastColumn, &lastRow);
        const int column = (int)Number(t, "_at", 0), row = (int)Number(t, "_au", 0);
        /* Both ends are inclusive: for a block of columns 2 to 4, a panel on 4 to 5 overlaps and
           one on 5 to 6 does not. */
        if (lastColumn < firstColumn || column > lastColumnOfBlock || lastRow < firstRow || row > lastRowOfBlock)
            continue;
        xmlUnlinkNode(t);
        xmlFreeNode(t);
        ++removed;
    }
    return removed;
}

/* The first two numbers of a "first,last,..." text, each within the plug-in's limits. */
static int ParseBlock(const char* text, int* first, int* last)
{
    char* end = NULL;
    const long a = strtol(text, &end, 10);
    if (end == text || *end != ',' || a < -1000000000L || a > 1000000000L)
        return -1;
    const char* p = end + 1;
    const long b = strtol(p, &end, 10);
    /* A comma or the end of the text may follow the second number, so a full PlaceTiles text is
       accepted too. The outputs are written only when both numbers are good. */
    if (end == p || (*end != ',' && *end != 0) || b < -1000000000L || b > 1000000000L)
        return -1;
    *first = (int)a;
    *last = (int)b;
    return 0;
}

void HostCeilingRemoveTiles(const char* columns, const char* rows, char* note, size_t size)
{
    snprintf(note, size, "%s", "");
    xmlNodePtr root = Root();
    if (root == NULL)
        return;
    int c0, c1, r0, r1;
    if (ParseBlock(columns, &c0, &c1) != 0 || ParseBlock(rows, &r0, &r1) != 0) {
        snprintf(note, size, "unreadable block: ignored");
        return;
    }
    /* Looked up without creating it, so a removal adds no empty list to the design. */
    xmlNodePtr list = Child(root, "_an", 0);
    const int removed = list != NULL ? RemoveOverlapping(list, (int)FileColumn(c0), (int)FileColumn(c1),
                                                         (int)FileRow(r0), (int)FileRow(r1))
                                     : 0;
    snprintf(note, size, "%d panels removed", removed);
}

void HostCeilingPlaceTiles(int candyTypeKey, int angle, const char* columns, const char* rows, char* note,
                           size_t size)
{
    snprintf(note, size, "%s", "");
    xmlNodePtr root = Root();
    if (root == NULL)
        return;
    SSpan c, r;
    /* Both texts are parsed before the tree is touched, so an unreadable one leaves the ceiling as
       it was. */
    if (ParseSpan(columns, &c) != 0) {
        snprintf(note, size, "unreadable columns: ignored");
        return;
    }
    if (ParseSpan(rows, &r) != 0) {
        /* The columns were already parsed and own memory, so they are released on this way out. */
        free(c.hops);
        snprintf(note, size, "unreadable rows: ignored");
        return;
    }
    ToFileSpan(&c, g_frame.firstColumn);
    ToFileSpan(&r, g_frame.firstRow);
    xmlNodePtr list = Child(root, "_an", 1);
    int added = 0;
    /* Has to come before the additions, or the new panels would count as overlapping and be
       removed again. */
    const int removed = RemoveOverlapping(list, c.first, c.last, r.first, r.last);
    /* Every row pair is combined with every column pair: three column pairs and two row pairs make
       six panels. */
    for (size_t j = 0; j < r.hopCount; ++j)
        for (size_t i = 0; i < c.hopCount; ++i) {
            xmlNodePtr tile = xmlNewChild(list, NULL, BAD_CAST "_aq", NULL);
            SetNumber(tile, "_ar", candyTypeKey);
            SetNumber(tile, "_as", angle);
            /* Only the first cell of a pair is stored; CoveredCells works out the last one from
               the panel's size. */
            SetNumber(tile, "_at", c.hops[2 * i]);
            SetNumber(tile, "_au", r.hops[2 * j]);
            ++added;
        }
    free(c.hops);
    free(r.hops);
    snprintf(note, size, "%d panels replaced by %d", removed, added);
}
