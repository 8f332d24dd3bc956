// The pixel-exact small pictures: program icon, toolbar and notice glyphs, editor cell.
#include "PixelMap.h"
#include "Pictures.h"

namespace smallart {
namespace {

using namespace bmp;

// Fills the rectangle [x0, x1] x [y0, y1] as a raised box: black outline, light top and
// left, dark bottom and right, so stacked boxes read as lit from the top left.
void raisedBox(Image& img, int x0, int y0, int x1, int y1, uint8_t fill, uint8_t light, uint8_t dark)
{
    // The box needs no separate fill pass: each pixel's colour follows from its position alone, so
    // both corners are inclusive and a box from 1 to 7 is seven pixels wide.
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x) {
            // The order of the tests settles the corners. Black wins over everything, and dark is
            // asked before light, so the two corners where a light and a dark strip meet come out
            // dark. For the box (1, 10)-(7, 15), dark takes row 14 and column 6, light takes what
            // is left of row 11 and column 2, and the plain fill is only columns 3 to 5 of rows 12
            // and 13.
            uint8_t c = fill;
            if (x == x0 || x == x1 || y == y0 || y == y1)
                c = Black;
            else if (y == y1 - 1 || x == x1 - 1)
                c = dark;
            else if (y == y0 + 1 || x == x0 + 1)
                c = light;
            img.set(x, y, c);
        }
}

// 3x5 digits for the podium.
void digit(Image& img, int x0, int y0, int d)
{
    // Indexed by d - 1, so d must be 1, 2 or 3; there is no entry for 0 or for anything above 3,
    // and no check.
    static const char* const digits[3][5] = {
        {".k.", "kk.", ".k.", ".k.", "kkk"},
        {"kk.", "..k", ".k.", "k..", "kkk"},
        {"kk.", "..k", ".k.", "..k", "kk."},
    };
    // Only the 'k' cells are written. The others leave the pixel as it was, so the box under the
    // digit shows through and the box has to be drawn first.
    for (int y = 0; y < 5; ++y)
        for (int x = 0; x < 3; ++x)
            if (digits[d - 1][y][x] == 'k')
                img.set(x0 + x, y0 + y, Black);
}

// The editor's two 18x18 cells side by side: a block with its magenta cube, and the empty
// socket it sits in. Block and socket share one outline with cut corners.
Image cellPicture()
{
    // Two cells of 18 pixels each, the block at x = 0 and the socket at x = 18. A change to the
    // cell size has to be made here, in the second map's offset and in both maps' row lengths.
    Image img(36, 18, Silver);
    // The dither characters take their phase from the position in the whole image, not in the map.
    // This map starts at (0, 0), so the two agree. The grey at the right and bottom is the block's
    // drop shadow, and it lies outside the outline shared with the socket.
    drawMap(img, 0, 0, {
        "...kkkkkkkkkkkkk..",
        "..kYYYYYYYYYYYokd.",
        ".kYYYYYYYYYYYYokdd",
        "kYYYYYYYYYYYYYokdd",
        "kYYYYYYYYYYYYYokdd",
        "k#############okdd",
        "k######ss#####okdd",
        "k######ss#####okdd",
        "k#############okdd",
        "k###kkkkkkkk##okdd",
        "k###kMMMMMMk##okdd",
        "k###kMMMMMMk##okdd",
        "k###k%%%%%%k##okdd",
        "k###k%%%%%%k#okddd",
        "k###k%%%%%%kokdddd",
        "kkkkkkkkkkkkkdddd.",
        ".ddddddddddddddd..",
        "..ddddddddddddd...",
    }, Silver);
    // The socket is lit the opposite way from a raised shape: grey at the top and left, white at
    // the right and bottom, which makes it read as sunk. The small square in its middle has white
    // at the top and left, so it stands up again; its interior, columns 7 and 8 of rows 6 and 7,
    // is where the block has its silver spot.
    drawMap(img, 18, 0, {
        "...ddddddddddddd..",
        "..d............W..",
        ".d.............W..",
        "d..............W..",
        "d..............W..",
        "d.....WWWW.....W..",
        "d.....W..d.....W..",
        "d.....W..d.....W..",
        "d.....Wddd.....W..",
        "d..............W..",
        "d..............W..",
        "d..............W..",
        "d..............W..",
        "d.............W...",
        "d............W....",
        "dWWWWWWWWWWWW.....",
        "..................",
        "..................",
    }, Silver);
    return img;
}

// The program icon: the editor's block at twice the size, a magenta cube set into its face.
Image icon()
{
    Image img(32, 32, Silver);
    // Both ends count, so the block is 29 pixels wide and leaves three columns and rows of the 32
    // for the shadow.
    const int n = 28;    // block spans 0..n
    const int cut = 5;   // the cut corners
    // The two sums cut only the top left and bottom right corners. With n = 28 and cut = 5 a pixel
    // needs x + y from 5 to 51: (0, 5) and (5, 0) are in, (0, 4) is out, (28, 23) is in and (28,
    // 24) is out. Coordinates outside the image are valid input and simply give false, which the
    // neighbour tests below rely on.
    auto inBlock = [&](int x, int y) {
        return x >= 0 && y >= 0 && x <= n && y <= n && x + y >= cut && x + y <= 2 * n - cut;
    };
    // A block pixel with at least one of its four direct neighbours outside. Diagonal neighbours
    // don't count, which keeps the outline one pixel thick along the cut corners: there x + y = 5
    // is edge, while x + y = 6 already has its neighbours inside.
    auto edge = [&](int x, int y) {
        return inBlock(x, y) && (!inBlock(x - 1, y) || !inBlock(x + 1, y) || !inBlock(x, y - 1) || !inBlock(x, y + 1));
    };
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x) {
            if (!inBlock(x, y)) {
                // The shadow is the block moved one and two pixels down and right. Looking only up
                // and left keeps it off the lit sides: (30, 10) is grey because (28, 8) is in the
                // block, (31, 10) stays silver, and so does (0, 0).
                if (inBlock(x - 1, y - 1) || inBlock(x - 2, y - 2))
                    img.at(x, y) = Grey;
                continue;
            }
            uint8_t c;
            // The first match wins, so the outline comes before the shading and the shaded sides
            // before the lit ones. Across row 15, before the cube is painted, this gives black at
            // x = 0, yellow at 1 and 2, the dither from 3 to 25, olive at 26 and 27, and black at
            // 28.
            if (edge(x, y))
                c = Black;
            else if (edge(x + 1, y) || edge(x + 2, y) || edge(x + 1, y + 1))
                c = Olive;       // the shaded right side and the cut corner
            else if (edge(x, y + 1) && y > n / 2)
                c = Olive;       // the shaded bottom
            else if (y <= 2 || (edge(x, y - 1) && x + y <= cut + 2))
                c = White;       // glint along the top edge
            else if (y <= 6 || edge(x - 1, y) || edge(x - 2, y))
                c = Yellow;      // the lit top and left
            else
                c = (x + y) % 2 == 0 ? Yellow : Olive;
            img.at(x, y) = c;
        }
    // The cube, seen a little from above and to the right, sunk into the face.
    const int fx0 = 7, fx1 = 18, fy0 = 13, fy1 = 24, depth = 4;
    // The front face is the 12 by 12 square from (7, 13) to (18, 24). The other two faces are this
    // square's top and right edges pushed back by depth, one pixel right for each pixel up.
    auto inFront = [&](int x, int y) { return x >= fx0 && x <= fx1 && y >= fy0 && y <= fy1; };
    // Row 12 is the front's width moved right by one, x = 8 to 19, and row 9 is moved by four, x =
    // 11 to 22.
    auto inTop = [&](int x, int y) { return y >= fy0 - depth && y < fy0 && x - (fy0 - y) >= fx0 && x - (fy0 - y) <= fx1; };
    // Column 19 covers y = 12 to 23 and column 22 covers y = 9 to 20. The side and the top share
    // the diagonal from (19, 12) to (22, 9), so the order in which the faces are asked decides its
    // colour.
    auto inSide = [&](int x, int y) { return x > fx1 && x <= fx1 + depth && y + (x - fx1) >= fy0 && y + (x - fx1) <= fy1; };
    auto inCube = [&](int x, int y) { return inFront(x, y) || inTop(x, y) || inSide(x, y); };
    // A second pass over the finished block, because the cube replaces whatever face colour lies
    // under it.
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x) {
            if (!inCube(x, y))
                continue;
            // The neighbour tests give the cube's silhouette only. The lines between the front and
            // the other two faces come from the front's own top row and right column, so they are
            // one pixel thick; top and side are told apart by colour alone.
            const bool border = !inCube(x - 1, y) || !inCube(x + 1, y) || !inCube(x, y - 1) || !inCube(x, y + 1)
                                || (inFront(x, y) && (y == fy0 || x == fx1));
            // Border first, then top before side, so the diagonal that both contain belongs to the
            // top. The white glint is row 10, the first row of the top face below its black border
            // in row 9.
            if (border)
                img.at(x, y) = Black;
            else if (inTop(x, y))
                img.at(x, y) = (y == fy0 - depth + 1) ? White : Magenta;
            else if (inSide(x, y))
                img.at(x, y) = Purple;
            else
                img.at(x, y) = (x + y) % 2 == 0 ? Magenta : Purple;
        }
    // A dark seam under and left of the cube where it is set in.
    for (int y = fy0 - depth; y <= fy1 + 1; ++y)
        for (int x = fx0 - 1; x <= fx1 + depth; ++x)
            if (!inCube(x, y) && (inCube(x + 1, y) || inCube(x, y - 1)) && inBlock(x, y) && !edge(x, y)
                && (x < fx0 || y > fy1))
                img.at(x, y) = Grey;
    return img;
}

// Toolbar pictures, olive transparent.
Image newGlyph()
{
    const Image normal = fromMap({
        "...Y............",
        "...Y..kkkkkkk...",
        "..YWY.kWWWWWkk..",
        "YYWWWYkWWWWWkWk.",
        "..YWY.kWWWWWkkk.",
        "...Y..kWWWWWWWk.",
        "...Y..kWWWWWWsk.",
        "......kWWWWWWsk.",
        "......kWWWWWWsk.",
        "......kWWWWWWsk.",
        "......kWWWWWWsk.",
        "......kWWWWWWsk.",
        "......kWWWWWWsk.",
        "......ksssssssk.",
        "......kkkkkkkkk.",
        "................",
    }, Olive);
    // The result is 32 by 16, twice the width of the map. The transparent colour must be the map's
    // background, since the greyed copy leaves out exactly this colour when it looks for dark
    // strokes.
    return withDisabledFrame(normal, Olive);
}

// The silhouette letter must stand for the fill colour passed along, here 'G' and Green, or no
// pixel counts as filled. The outline lands on background pixels inside the map, so the left,
// right and bottom margins are kept empty; the tip at (8, 0) touches the top and gets no outline
// above it. That tip also turns dark green, as its right neighbour is not filled.
Image restartGlyph()
{
    // Silhouette only; outline and shade follow from it.
    return outlinedShape({
        "........G.......",
        "........GG......",
        ".....GGGGGG.....",
        "...GGGGGGGGG....",
        "..GGGGGGGGG.....",
        "..GGG...GG......",
        ".GGG....G.......",
        ".GGG............",
        ".GGG........GGG.",
        ".GGG.......GGG..",
        ".GGG.......GGG..",
        "..GGG.....GGG...",
        "..GGGGG.GGGGG...",
        "...GGGGGGGGG....",
        ".....GGGGG......",
        "................",
    }, Olive, Green, DarkGreen);
}

Image pauseGlyph()
{
    // Both bars are shaded as if raised: cyan at the top and left, blue inside, navy at the right
    // and bottom.
    return fromMap({
        "................",
        "................",
        "...kkkkk.kkkkk..",
        "...kCCCk.kCCCk..",
        "...kCBnk.kCBnk..",
        "...kCBnk.kCBnk..",
        "...kCBnk.kCBnk..",
        "...kCBnk.kCBnk..",
        "...kCBnk.kCBnk..",
        "...kCBnk.kCBnk..",
        "...kCBnk.kCBnk..",
        "...kCBnk.kCBnk..",
        "...kCnnk.kCnnk..",
        "...kkkkk.kkkkk..",
        "................",
        "................",
    }, Olive);
}

Image optionsGlyph()
{
    // Three sliders at different heights. Grey beside white makes each track a groove, and each
    // knob covers both track columns, with its lightest pixel at the top left and its darkest at
    // the bottom right.
    return fromMap({
        "................",
        "..dW...dW...dW..",
        "..dW...dW...dW..",
        "..dW..kkkk..dW..",
        "..dW..kWGk..dW..",
        "..dW..kGgk..dW..",
        "..dW..kkkk..dW..",
        "..dW...dW..kkkk.",
        "..dW...dW..kCBk.",
        ".kkkk..dW..kBnk.",
        ".kWRk..dW..kkkk.",
        ".kRrk..dW...dW..",
        ".kkkk..dW...dW..",
        "..dW...dW...dW..",
        "..dW...dW...dW..",
        "................",
    }, Olive);
}

Image exitGlyph()
{
    // The arrow points left, out through the opening. The red door leaf is slanted at its top and
    // bottom, so it reads as swung open, and the single white pixel on it is the handle.
    return fromMap({
        "................",
        "...k..kkkkkkkk..",
        "...kk.knnnnnnk..",
        "...kRkknnnnnnk..",
        "...kRrknnnnnnk..",
        "...kRrknnGnnnk..",
        "...kRrknGGnnnk..",
        "...kRrkGGGGGGk..",
        "...kRrknGGnnnk..",
        "...kWrknnGnnnk..",
        "...kRrknnnnnnk..",
        "...kRrknnnnnnk..",
        "...kRrknnnnnnk..",
        "...kRkknnnnnnk..",
        "...kk.kkkkkkkk..",
        "...k............",
    }, Olive);
}

Image highscoreGlyph()
{
    // The yellow is shaded with grey 'd' rather than olive 'o', because an olive pixel would count
    // as transparent here.
    return fromMap({
        "................",
        "...kkkkkkkkkk...",
        ".kkkWWYYYYYdkkk.",
        "k..kWYYYYYYdk..k",
        "k..kWYYYYYYdk..k",
        ".k.kWYYYYYYdk.k.",
        "..kkkWYYYYdkkk..",
        "....kkWYYdkk....",
        "......kYdk......",
        "......kYdk......",
        ".....kkYdkk.....",
        "....kWYYYYdk....",
        "...kkkkkkkkkk...",
        "...kWWWYYYYdk...",
        "...kkkkkkkkkk...",
        "................",
    }, Olive);
}

Image rulesGlyph()
{
    return fromMap({
        "................",
        "..kkkkkkkkkkkk..",
        "..knBBBBBBBBBkk.",
        "..knBBBYYYBBBkWk",
        "..knBBYBBBYBBkWk",
        "..knBBBBBBYBBkWk",
        "..knBBBBBYBBBkWk",
        "..knBBBBYBBBBkWk",
        "..knBBBBYBBBBkWk",
        "..knBBBBBBBBBkWk",
        "..knBBBBYBBBBkWk",
        "..knBBBBBBBBBkWk",
        "..knBBBBBBBBBkWk",
        "..kkkkkkkkkkkkWk",
        "...kWWWWWWWWWWWk",
        "...kkkkkkkkkkkkk",
    }, Olive);
}

Image infoGlyph()
{
    return fromMap({
        "................",
        ".....kkkkkk.....",
        "...kkCCBBBBkk...",
        "..kCCBBWWBBBnk..",
        "..kCBBBWWBBBnk..",
        ".kCBBBBBBBBBBnk.",
        ".kCBBBWWWBBBBnk.",
        ".kBBBBBWWBBBBnk.",
        ".kBBBBBWWBBBBnk.",
        ".kBBBBBWWBBBBnk.",
        ".kBBBBBWWBBBnnk.",
        "..kBBBWWWWBBnk..",
        "..kBBBBBBBBnnk..",
        "...kknnnnnnkk...",
        ".....kkkkkk.....",
        "................",
    }, Olive);
}

// A pyramid of game boxes: the catalogue of games.
Image tollwerkGlyph()
{
    // Neighbouring boxes share their outline: the bottom row meets in columns 7 and 13, and the
    // layers meet in rows 10 and 5. They overlap in black pixels only, so the drawing order
    // doesn't matter. Each layer starts three pixels further right, half a box step. Three steps
    // of six plus the closing line fill columns 1 to 19, and column 0 stays transparent.
    Image img(20, 16, Olive);
    raisedBox(img, 1, 10, 7, 15, Red, White, DarkRed);
    raisedBox(img, 7, 10, 13, 15, Green, White, DarkGreen);
    raisedBox(img, 13, 10, 19, 15, Blue, Cyan, Navy);
    // Grey is the dark side of the yellow box, since olive is the transparent colour of this
    // picture.
    raisedBox(img, 4, 5, 10, 10, Yellow, White, Grey);
    raisedBox(img, 10, 5, 16, 10, Magenta, White, Purple);
    raisedBox(img, 7, 0, 13, 5, Cyan, White, Teal);
    return img;
}

// Notice faces, cyan transparent: F fill, H highlight, S shade.
Image face(bool smiling)
{
    const uint8_t fill = smiling ? Yellow : Green;
    // The smiling face is shaded with olive, which is why the faces use cyan as the transparent
    // colour and not olive like most of the toolbar.
    const uint8_t shade = smiling ? Olive : DarkGreen;
    // One face; only the four rows of the mouth differ.
    const char* rows[17] = {
        "......kkkkk......",
        "....kkHHHFFkk....",
        "...kHHHHFFFFFk...",
        "..kHHHFFFFFFFFk..",
        ".kHHHFFFFFFFFFFk.",
        ".kHHFkkFFFkkFFFk.",
        "kHHFFkkFFFkkFFFFk",
        "kHHFFFFFFFFFFFFFk",
        "kHFFFFFFFFFFFFFSk",
        "kFFFFFFFFFFFFFSSk",
        nullptr, nullptr, nullptr, nullptr,  // the mouth
        "...kFFFFFSSSSk...",
        "....kkFFSSSkk....",
        "......kkkkk......",
    };
    static const char* const smile[4] = {
        "kFFFFkFFFFFkFFSSk",
        ".kFFFFkFFFkFFSSk.",
        ".kFFFFFkkkFFSSSk.",
        "..kFFFFFFFFSSSk..",
    };
    static const char* const frown[4] = {
        "kFFFFFFFFFFFFFSSk",
        ".kFFFFFkkkFFFSSk.",
        ".kFFFFkFFFkFSSSk.",
        "..kFFkFFFFFkSSk..",
    };
    // Has to run before the rows are drawn, as entries 10 to 13 are null until then.
    for (int m = 0; m < 4; ++m)
        rows[10 + m] = smiling ? smile[m] : frown[m];
    Image img(17, 17, Cyan);
    int y = 0;
    // Each row must have exactly 17 characters: the pixels are read by position, without the
    // length check that drawMap makes.
    for (const char* row : rows) {
        for (int x = 0; x < 17; ++x) {
            const char c = row[x];
            // F, H and S are resolved here because mapColour doesn't know them and would throw.
            // Only the remaining characters, the outline and the background, reach it.
            img.at(x, y) = c == 'F' ? fill : c == 'H' ? White : c == 'S' ? shade : mapColour(c, x, y, Cyan);
        }
        ++y;
    }
    return img;
}

Image bombGlyph()
{
    // Cyan is the background because the fuse is drawn in olive.
    return fromMap({
        "............R.Y.R.",
        ".............YWY..",
        "............o.Y.R.",
        "...........o......",
        ".........kkokk....",
        ".....kkkkkWsdk....",
        "...kkkkkkkkkkk....",
        "..kkkkkkkkkkkk....",
        ".kkkWWkkkkkkkdk...",
        ".kkWdkkkkkkkkdk...",
        ".kkWkkkkkkkkkdk...",
        ".kkdkkkkkkkkkdk...",
        ".kkkkkkkkkkkdkk...",
        ".kkkkkkkkkkkdkk...",
        "..kkkkkkkkkddk....",
        "..kkkkkkkddkkk....",
        "...kkkkkkkkkk.....",
        ".....kkkkkk.......",
    }, Cyan);
}

Image doorGlyph()
{
    // The door is light at the top and left and dark at the right and bottom, while its two panels
    // are the other way round, so they look sunk into it. The yellow pixel between them is the
    // knob.
    return fromMap({
        "..................",
        "....kkkkkkkkkk....",
        "....kCCCCCCCCk....",
        "....kCBBBBBBnk....",
        "....kCnnnnnBnk....",
        "....kCnBBBCBnk....",
        "....kCnBBBCBnk....",
        "....kCnBBBCBnk....",
        "....kCnCCCCBnk....",
        "....kCBBBBBYnk....",
        "....kCnnnnnBnk....",
        "....kCnBBBCBnk....",
        "....kCnBBBCBnk....",
        "....kCnBBBCBnk....",
        "....kCnCCCCBnk....",
        "....kCBBBBBBnk....",
        "....knnnnnnnnk....",
        "...kkkkkkkkkkkk...",
    }, Olive);
}

Image okGlyph()
{
    // No black outline here, unlike the toolbar pictures; the dark green along the stroke's lower
    // right gives it its thickness.
    return fromMap({
        "..................",
        "..................",
        "..................",
        "..............GGg.",
        ".............GGgg.",
        "............GGgg..",
        "...........GGgg...",
        "..........GGgg....",
        "..........GGg.....",
        "..GGg....GGgg.....",
        "..GGGg..GGgg......",
        "..gGGGgGGgg.......",
        "...gGGGGgg........",
        "....gGGGg.........",
        ".....ggg..........",
        "..................",
        "..................",
        "..................",
    }, Olive);
}

Image cancelGlyph()
{
    return fromMap({
        "..................",
        "..................",
        "..................",
        "...RR........Rr...",
        "...RRR......RRr...",
        "....RRR....RRr....",
        ".....RRR..RRr.....",
        "......RRRRRr......",
        ".......RRRr.......",
        ".......RRRr.......",
        "......RRrRRr......",
        ".....RRr.RRRr.....",
        "....RRr...RRRr....",
        "...RRr.....RRRr...",
        "...rr.......rrr...",
        "..................",
        "..................",
        "..................",
    }, Olive);
}

// The options dialog's "Edit" button: a hand writing on a sheet with a pencil.
Image editGlyph()
{
    // The sheet at the left, the pencil coming down from the top right to write on it, held
    // by a right hand: the index finger laid along the pencil, two fingers curled under it,
    // a blue cuff at the wrist.
    const Image normal = fromMap({
        "kkkkkkkkk...kkk.",
        "kWWWWWWWk..kRRk.",
        "kWddddWWk.kRRk..",
        "kWWWWWWWkkssk...",
        "kWdddddWkYYk....",
        "kWWWWWWkYYkkk...",
        "kWddddkYYkWWk...",
        "kWWWWkYYkWWWWk..",
        "kWddksWkWWkWWssk",
        "kWWkkWkWWWWkWssk",
        "kWddWWkkkkkkWssk",
        "kWWWWWWkWWWWsssk",
        "kWdddddWkkkkkBBk",
        "kWWWWWWWk..kBBBk",
        "kkkkkkkkk..kBBnk",
        "...........kkkkk",
    }, Olive);
    // Two frames again, so this picture is 32 by 16.
    return withDisabledFrame(normal, Olive);
}

// The high-score dialog's OK button: a winners' podium with the places 1, 2 and 3.
Image podiumGlyph()
{
    // The boxes share columns 6 and 11, where both have their outline. All stand on row 16, and
    // row 17 stays transparent.
    Image img(18, 18, Olive);
    raisedBox(img, 0, 7, 6, 16, Silver, White, Grey);
    raisedBox(img, 11, 9, 17, 16, Red, White, DarkRed);
    raisedBox(img, 6, 3, 11, 16, Yellow, White, Grey);
    // The digits go on after the boxes, which would otherwise paint over them. Each starts two
    // rows below its box's top, just under the light strip: row 5 for the box starting at 3, row 9
    // for the one at 7, row 11 for the one at 9.
    digit(img, 7, 5, 1);
    digit(img, 2, 9, 2);
    digit(img, 13, 11, 3);
    return img;
}

// The about box's contact block: a letter with a stamp.
Image contactPicture()
{
    Image img(32, 32, Silver);
    // The envelope's corners and the flap's tip (mx, my), which lies midway between the sides. The
    // flap's shading compares cross-multiplied distances, so it needs no division: in row 13, 5 *
    // 14 = 70 must be less than 10 * (x - 1) and 10 * (29 - x), which leaves columns 9 to 21, and
    // of those every second one turns silver.
    const int x0 = 1, y0 = 8, x1 = 29, y1 = 26, mx = 15, my = 18;
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x)
            img.at(x, y) = (x == x0 || x == x1 || y == y0 || y == y1) ? Black : White;
    // The shadow starts one pixel in from the left and from the top, so it looks cast down and
    // right.
    for (int x = x0 + 1; x <= x1 + 1; ++x)
        img.set(x, y1 + 1, Grey);  // shadow
    for (int y = y0 + 1; y <= y1 + 1; ++y)
        img.set(x1 + 1, y, Grey);
    // The flap's shaded face, then its edges and the folds at the bottom corners.
    for (int y = y0 + 1; y < my; ++y)
        for (int x = x0 + 1; x < x1; ++x)
            if ((y - y0) * (mx - x0) < (x - x0) * (my - y0) && (y - y0) * (x1 - mx) < (x1 - x) * (my - y0)
                && (x + y) % 2 == 1)
                img.at(x, y) = Silver;
    // Drawn after the shading so that the black edges lie over it; both lines include their end
    // points and meet at the tip.
    line(img, x0, y0, mx, my, Black);
    line(img, x1, y0, mx, my, Black);
    // The folds stop four columns to the side of the tip and two rows below it, leaving a gap. The
    // stamp comes last because its bottom row lies on the envelope's top edge, row 8.
    line(img, x0 + 1, y1 - 1, mx - 4, my + 2, Grey);
    line(img, x1 - 1, y1 - 1, mx + 4, my + 2, Grey);
    // The stamp, with its perforated edge, at the top right.
    drawMap(img, 21, 2, {
        "kWkWkWkW",
        "WRRRRRRk",
        "kRYYYYRW",
        "WRYRRYRk",
        "kRYYYYRW",
        "WRRRRRRk",
        "kWkWkWkW",
    }, Silver);
    return img;
}

} // namespace

// Every picture is drawn anew on each call. A wrong letter in a map, or a row of the wrong length
// in one drawn through drawMap, shows up here as an exception while the list is built, so no
// partial list is returned.
std::vector<Picture> glyphPictures()
{
    std::vector<Picture> p;
    // Four bits per pixel are enough throughout, as these pictures use only the 16 standard
    // colours.
    p.push_back({"icon.bmp", icon(), 4});
    p.push_back({"btn_new.bmp", newGlyph(), 4});
    p.push_back({"btn_restart.bmp", restartGlyph(), 4});
    p.push_back({"btn_pause.bmp", pauseGlyph(), 4});
    p.push_back({"btn_options.bmp", optionsGlyph(), 4});
    p.push_back({"btn_exit.bmp", exitGlyph(), 4});
    p.push_back({"btn_highscore.bmp", highscoreGlyph(), 4});
    p.push_back({"btn_rules.bmp", rulesGlyph(), 4});
    p.push_back({"btn_info.bmp", infoGlyph(), 4});
    p.push_back({"btn_tollwerk.bmp", tollwerkGlyph(), 4});
    // The two faces come from the same function and differ in their colours and their mouth.
    p.push_back({"glyph_sad.bmp", face(false), 4});
    p.push_back({"glyph_smile.bmp", face(true), 4});
    p.push_back({"glyph_bomb.bmp", bombGlyph(), 4});
    p.push_back({"glyph_door.bmp", doorGlyph(), 4});
    p.push_back({"glyph_ok.bmp", okGlyph(), 4});
    p.push_back({"glyph_cancel.bmp", cancelGlyph(), 4});
    p.push_back({"glyph_edit.bmp", editGlyph(), 4});
    p.push_back({"glyph_podium.bmp", podiumGlyph(), 4});
    p.push_back({"cell.bmp", cellPicture(), 4});
    p.push_back({"contact.bmp", contactPicture(), 4});
    return p;
}

} // namespace smallart
