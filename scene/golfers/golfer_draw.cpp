// Golfers drawn as simple figures: limbs as tapered quads facing the camera between
// their joints, a shaded head with a cap or hair, a club as a thin shaft with a head,
// and a shadow on the ground. Static models (the trophy table) are boxes in the world.
#include <cmath>
#include <vector>

#include "scene/golfers/golfers.h"
#include "scene/terrain/hole_scene.h"
#include "scene/raster/render_surface.h"
#include "scene/core/scene_frame.h"
#include "scene/core/scene_entries.h"
#include "scene/core/scene_render.h"
#include "scene/terrain/terrain_draw.h"
#include "scene/objects/world_items.h"

namespace {

// Entry 0 is only a placeholder: Golfer() takes the shirt and sleeve colours when figure.jacket is
// 0, and otherwise indexes this table directly, so a jacket number has to stay within 0..4.
constexpr uint32_t JACKETS[5] = {0, 0x1E6B3A, 0x8A1C2C, 0x1C3A8A, 0xB08A20};
constexpr uint32_t TROPHY_GOLD = 0xE8C040;

// The span painter that Limb, Disc and Face hand to RasterPolygon. Attribute 0 runs from 0 to 1
// across a shape and drives the shading; attribute 1 is the world height and drives the water cut.
struct FigurePaint {
    const RenderPass* pass;
    uint32_t rgb;
    bool gouraud;
    bool waterCut;
    float waterHeight;

    void operator()(const RasterSpan& s) const
    {
        const RenderSurface& surface = *pass->surface;
        // iw is one over the depth, and the attributes arrive already divided by depth, so all
        // three can be stepped linearly along the span and still be correct in perspective once
        // multiplied by w.
        float iw = s.iw;
        float a0 = s.a[0], a1 = s.a[1];
        float* depth = surface.DepthRow(s.y);
        for (int x = s.x0; x < s.x1; ++x, iw += s.diw, a0 += s.da[0], a1 += s.da[1]) {
            // The depth buffer holds inverse depth, so a larger value is nearer and 0 is
            // infinitely far. The negated comparison also rejects a NaN, and on equal depths the
            // pixel drawn first stays.
            if (!(iw > depth[x]))
                continue;
            const float w = 1.0f / iw;
            // Pixels below the water line are dropped before anything is written, which leaves
            // both the colour and the depth of what is already there.
            if (waterCut && (a1 * w) < waterHeight)
                continue;
            float light = 0.9f;
            if (gouraud) {
                // The clamp catches values stepped slightly past the ends. Half a sine wave then
                // rounds the flat quad: 0.62 at both edges and 1.07 in the middle, where a channel
                // of 240 would reach 256.8 and is held at 255 below.
                const float t = std::fmin(1.0f, std::fmax(0.0f, a0 * w));
                light = 0.62f + (0.45f * std::sin(3.14159265f * t));
            }
            uint32_t rgb = 0;
            for (int shift = 0; shift <= 16; shift += 8) {
                const float c = static_cast<float>((this->rgb >> shift) & 0xFF) * light;
                rgb |= static_cast<uint32_t>(c > 255.0f ? 255.0f : c) << shift;
            }
            const int amount = pass->fog.on ? FogAmount(pass->fog, w) : 0;
            surface.Put(x, s.y, surface.Pack(Fogged(pass->fog, rgb, amount)));
            depth[x] = iw;
        }
    }
};

// Changes axis names on the way: the view-space up part becomes the vertex's y and the depth its
// z. The world height travels in attribute 1, because the painter can't recover it from view
// space.
RasterVertex InView(const RenderPass& pass, const SceneVector& p, float a0 = 0.0f)
{
    const SceneVector v = ToViewSpace(*pass.view, p.x, p.z, p.h);
    return {v.x, v.z, v.h, {a0, p.h, 0.0f}};
}

// Keeps references to the pass and the figure, so it must not outlive them; DrawFigure builds one
// on the stack for each figure.
struct FigureDrawer {
    const RenderPass& pass;
    const PlacedFigure& figure;
    bool gouraud;

    SceneVector Joint(int j) const
    {
        // The frame is a flat array with three floats per joint, so joint 2 starts at float 6. It
        // must not be null, which DrawFigure checks before calling Golfer().
        const float* f = figure.frame + (j * 3);
        return FigurePoint(figure, f[0], f[1], f[2]);
    }

    FigurePaint Paint(uint32_t rgb) const
    {
        return {&pass, rgb, gouraud, figure.waterCut, figure.waterHeight};
    }

    // A quad between two world points, widthA and widthB wide (model units) across the view.
    void Limb(const SceneVector& a, const SceneVector& b, float widthA, float widthB, uint32_t rgb) const
    {
        RasterVertex va = InView(pass, a), vb = InView(pass, b);
        // Dropped only when both ends are too near; a limb with just one end past the near plane
        // still goes to RasterPolygon.
        if (va.z < SCENE_NEAR_PLANE && vb.z < SCENE_NEAR_PLANE)
            return;
        float dx = vb.x - va.x, dy = vb.y - va.y;
        float length = std::sqrt((dx * dx) + (dy * dy));
        // A limb pointing straight along the view has no direction on screen. Treating it as
        // vertical avoids dividing by zero and makes its width spread sideways.
        if (!(length > 1e-3f)) {
            dx = 0.0f;
            dy = 1.0f;
            length = 1.0f;
        }
        // The unit vector at right angles to the limb within the view plane; both ends are widened
        // along it.
        const float px = -dy / length, py = dx / length;
        const float k = figure.scale * figure.heightFactor * figure.widthFactor * 0.5f;
        // At least a pixel across, wherever the figure stands.
        const float leastA = std::fabs(va.z) / pass.view->focal, leastB = std::fabs(vb.z) / pass.view->focal;
        // Depth over focal is the size of one pixel at that depth, and 0.6 of it on each side
        // gives 1.2 pixels across. At depth 8000 and focal 800 a pixel is 10 units, so the half
        // width never falls below 6.
        const float ha = std::fmax(widthA * k, leastA * 0.6f), hb = std::fmax(widthB * k, leastB * 0.6f);
        // The corners go round the quad: a and b on one side, then b and a on the other. Listing
        // them as a, b, a, b would cross the edges.
        RasterVertex q[4] = {va, vb, vb, va};
        q[0].x += px * ha;
        q[0].y += py * ha;
        q[0].a[0] = 0.0f;
        q[1].x += px * hb;
        q[1].y += py * hb;
        q[1].a[0] = 0.0f;
        q[2].x -= px * hb;
        q[2].y -= py * hb;
        q[2].a[0] = 1.0f;
        q[3].x -= px * ha;
        q[3].y -= py * ha;
        q[3].a[0] = 1.0f;
        RasterPolygon(*pass.view, pass.clip, q, 4, Paint(rgb));
    }

    // A disc of a radius (model units) facing the view, as an octagon.
    void Disc(const SceneVector& centre, float radius, uint32_t rgb) const
    {
        const RasterVertex c = InView(pass, centre);
        if (c.z < SCENE_NEAR_PLANE)
            return;
        // The radius is kept to at least 0.7 of a pixel so that distant hands and heads don't
        // vanish. Unlike limbs, discs ignore widthFactor.
        const float r = std::fmax(radius * figure.scale * figure.heightFactor, (c.z / pass.view->focal) * 0.7f);
        RasterVertex q[8];
        for (int i = 0; i < 8; ++i) {
            const float angle = (i * 3.14159265f) / 4.0f;
            q[i] = c;
            q[i].x += r * std::cos(angle);
            q[i].y += r * std::sin(angle);
            // Runs from 0 at the left edge to 1 at the right, so the sine shading is brightest
            // down the middle of the disc.
            q[i].a[0] = 0.5f + (0.5f * std::cos(angle));
        }
        RasterPolygon(*pass.view, pass.clip, q, 8, Paint(rgb));
    }

    void Shadow() const
    {
        const float k = figure.scale * figure.heightFactor;
        const SceneVector light = GolferLightOrGround(GroundLightDirection());
        float lx = light.x, lz = light.z;
        // Only the light's horizontal direction matters here, so it is rescaled to length 1; the
        // threshold avoids dividing by almost nothing when the light is vertical.
        const float length = std::sqrt((lx * lx) + (lz * lz));
        lx = length > 1e-3f ? lx / length : 0.0f;
        lz = length > 1e-3f ? lz / length : 0.0f;
        SceneVector corners[8];
        for (int i = 0; i < 8; ++i) {
            const float angle = (i * 3.14159265f) / 4.0f;
            // An ellipse with half axes of 260 along the light and 120 across it. The shift of 110
            // below makes it reach 370 model units from the feet against the light vector and 150
            // along it.
            const float along = std::cos(angle) * 260.0f * k, across = std::sin(angle) * 120.0f * k;
            corners[i] = {figure.at.x - (lx * (along + (110.0f * k))) - (lz * across),
                          figure.at.z - (lz * (along + (110.0f * k))) + (lx * across), figure.at.h};
        }
        DrawGroundPolygon(pass, corners, 8, 0x000000, 90);
    }

    // Overlaps between parts are settled for each pixel by the depth test, so the drawing order
    // decides only ties.
    void Golfer() const
    {
        const uint32_t* c = figure.colours;
        const bool female = (figure.style & GSS_STYLE_FEMALE) != 0;
        // A jacket replaces the shirt and upper sleeves together; the forearms keep their own
        // colour.
        const uint32_t body = figure.jacket ? JACKETS[figure.jacket] : c[LOOK_SHIRT];
        const uint32_t sleeves = figure.jacket ? JACKETS[figure.jacket] : c[LOOK_SLEEVES];
        const float shoulders = female ? 0.85f : 1.0f;
        // The club behind the body it is held by.
        const SceneVector lh = Joint(JOINT_LEFT_HAND), rh = Joint(JOINT_RIGHT_HAND);
        // The grip is the midpoint of the two hands, so the shaft follows them without a joint of
        // its own.
        const SceneVector grip{(lh.x + rh.x) * 0.5f, (lh.z + rh.z) * 0.5f, (lh.h + rh.h) * 0.5f};
        const SceneVector head = Joint(JOINT_CLUB_HEAD);
        Limb(grip, head, 7.0f, 5.0f, 0xB8B8C0);
        // Extends the shaft's horizontal run by 6 percent at the head's own height: a head 500
        // units out from the grip puts the toe 30 further on.
        const SceneVector toe{head.x + ((head.x - grip.x) * 0.06f), head.z + ((head.z - grip.z) * 0.06f), head.h};
        Limb(head, toe, 22.0f, 22.0f, 0x303038);
        // Legs and hips.
        for (int side = 0; side < 2; ++side) {
            const int hip = side ? JOINT_RIGHT_HIP : JOINT_LEFT_HIP;
            const int knee = side ? JOINT_RIGHT_KNEE : JOINT_LEFT_KNEE;
            const int foot = side ? JOINT_RIGHT_FOOT : JOINT_LEFT_FOOT;
            Limb(Joint(hip), Joint(knee), 50.0f, 40.0f, c[LOOK_TROUSERS]);
            Limb(Joint(knee), Joint(foot), 38.0f, 30.0f, c[LOOK_TROUSERS]);
            const float* f = figure.frame + (foot * 3);
            // The shoe is built from offsets to the foot joint, from 15 model units behind it to
            // 55 in front.
            Limb(FigurePoint(figure, f[0] - 15.0f, f[1], f[2] + 10.0f), FigurePoint(figure, f[0] + 55.0f, f[1], f[2] + 8.0f),
                 30.0f, 24.0f, c[LOOK_SHOES]);
        }
        Limb(Joint(JOINT_LEFT_HIP), Joint(JOINT_RIGHT_HIP), 55.0f, 55.0f, c[LOOK_TROUSERS]);
        // Body, shoulders, neck.
        Limb(Joint(JOINT_PELVIS), Joint(JOINT_CHEST), 120.0f * shoulders, 140.0f * shoulders, body);
        Limb(Joint(JOINT_LEFT_SHOULDER), Joint(JOINT_RIGHT_SHOULDER), 55.0f, 55.0f, body);
        Limb(Joint(JOINT_CHEST), Joint(JOINT_NECK), 40.0f, 34.0f, c[LOOK_NECK]);
        // Arms.
        for (int side = 0; side < 2; ++side) {
            const int shoulder = side ? JOINT_RIGHT_SHOULDER : JOINT_LEFT_SHOULDER;
            const int elbow = side ? JOINT_RIGHT_ELBOW : JOINT_LEFT_ELBOW;
            const int hand = side ? JOINT_RIGHT_HAND : JOINT_LEFT_HAND;
            Limb(Joint(shoulder), Joint(elbow), 40.0f, 32.0f, sleeves);
            Limb(Joint(elbow), Joint(hand), 30.0f, 24.0f, c[LOOK_ARMS]);
            Disc(Joint(hand), 17.0f, c[LOOK_HANDS]);
        }
        // Head, with hair behind or a cap on top.
        const float* h = figure.frame + (JOINT_HEAD * 3);
        // Larger than the face and centred behind it, so from the front it shows as a rim around
        // the face, while from behind it is nearer and covers it.
        if (female)
            Disc(FigurePoint(figure, h[0] - 14.0f, h[1], h[2] - 6.0f), 60.0f, c[LOOK_HAIR]);
        Disc(Joint(JOINT_HEAD), 50.0f, c[LOOK_FACE]);
        if (female) {
            Disc(FigurePoint(figure, h[0] - 8.0f, h[1], h[2] + 30.0f), 40.0f, c[LOOK_HAIR]);
        } else {
            // The crown of the cap, rising from 28 to 58 above the head joint; the second limb is
            // the peak, reaching 75 forward.
            Limb(FigurePoint(figure, h[0] - 10.0f, h[1], h[2] + 28.0f), FigurePoint(figure, h[0] + 10.0f, h[1], h[2] + 58.0f),
                 95.0f, 80.0f, c[LOOK_CAP]);
            Limb(FigurePoint(figure, h[0] + 20.0f, h[1], h[2] + 28.0f), FigurePoint(figure, h[0] + 75.0f, h[1], h[2] + 26.0f),
                 70.0f, 60.0f, c[LOOK_CAP]);
        }
        // A raised trophy.
        const float* t = figure.frame + GSS_FRAME_TROPHY;
        // Three zeros mean that no trophy is held. Otherwise they are its centre in model units,
        // and the cup is drawn 80 high, widening upwards from 30 to 70.
        if (t[0] != 0.0f || t[1] != 0.0f || t[2] != 0.0f) {
            Limb(FigurePoint(figure, t[0], t[1], t[2] - 40.0f), FigurePoint(figure, t[0], t[1], t[2] + 40.0f), 30.0f, 70.0f,
                 TROPHY_GOLD);
        }
    }

    // A world quad, corners in order.
    void Face(const SceneVector* corners, uint32_t rgb) const
    {
        RasterVertex q[4];
        // Corners 1 and 2 get attribute 1 and the others 0, so with smooth shading the bright band
        // runs midway between those two edges.
        for (int i = 0; i < 4; ++i)
            q[i] = InView(pass, corners[i], (i == 1 || i == 2) ? 1.0f : 0.0f);
        RasterPolygon(*pass.view, pass.clip, q, 4, Paint(rgb));
    }

    void Table() const
    {
        // Made for its scale: 30 model units wide, 24 high, a trophy standing on it.
        const float half = 15.0f, high = 24.0f;
        auto at = [&](float forward, float left, float up) { return FigurePoint(figure, forward, left, up); };
        const SceneVector top[4] = {at(-half, -half, high), at(-half, half, high), at(half, half, high),
                                    at(half, -half, high)};
        Face(top, 0xF0F0E8);
        const float s[4][2] = {{-half, -half}, {-half, half}, {half, half}, {half, -half}};
        for (int i = 0; i < 4; ++i) {
            // The wrap joins the last corner back to the first, closing the four sides.
            const int n = (i + 1) % 4;
            const SceneVector side[4] = {at(s[i][0], s[i][1], high), at(s[n][0], s[n][1], high),
                                         at(s[n][0], s[n][1], 0.0f), at(s[i][0], s[i][1], 0.0f)};
            Face(side, 0x2A4A8A);
        }
        Limb(at(0, 0, high), at(0, 0, high + 8.0f), 3.0f, 2.0f, TROPHY_GOLD);
        Limb(at(0, 0, high + 8.0f), at(0, 0, high + 16.0f), 5.0f, 10.0f, TROPHY_GOLD);
    }
};

void DrawFigure(const RenderPass& pass, const PlacedFigure& figure)
{
    const FigureDrawer drawer{pass, figure, FlagOn(pass, GOLF_FLAG_GOLFER_GOURAUD)};
    // Static models are handled before the frame test because the table is built from constants
    // and needs no joints.
    if (figure.isStatic) {
        if (figure.staticKind == GSS_STATIC_TABLE)
            drawer.Table();
        return;
    }
    if (!figure.frame)
        return;
    // A figure cut by water gets no ground shadow.
    if (FlagOn(pass, GOLF_FLAG_GOLFER_SHADOW) && !figure.waterCut)
        drawer.Shadow();
    drawer.Golfer();
}

// Kept between calls and shared by all windows, so DrawGolfers must not run on two threads at
// once.
std::vector<PlacedFigure> Figures;

}  // namespace

void DrawGolfers(const RenderPass& pass)
{
    CollectFigures(&Figures);
    for (const PlacedFigure& figure : Figures)
        DrawFigure(pass, figure);
}

extern "C" void DisplayGolfers_()
{
    const int windows = SceneWindowCount();
    if (windows <= 0)
        return;
    // Until a frame has been seen, the call only reads the clocks and draws nothing.
    if (!SceneFrameSeen()) {
        ReadClocksAsDrawing(false);
        return;
    }
    RenderSurface surface;
    // Once this succeeds, the loop skips windows with continue rather than return, so that
    // EndRender() is always reached.
    if (!BeginRender(&surface))
        return;
    for (int i = 0; i < windows; ++i) {
        // A fresh pass for each window leaves the fog at its default, off, so figures drawn
        // through this entry keep their full colours.
        RenderPass pass;
        pass.view = &SceneWindow(i);
        pass.surface = &surface;
        if (!WindowDrawClip(*pass.view, surface.target.width, surface.target.height, &pass.clip))
            continue;
        pass.flags = Scene.flags;
        // Alone in the window: nothing stands in front of the figures.
        for (int y = pass.clip.top; y < pass.clip.bottom; ++y)
            for (int x = pass.clip.left; x < pass.clip.right; ++x)
                surface.DepthRow(y)[x] = 0.0f;
        // The depth was reset to 0 just above, but only inside this window's clip, so any pixel at
        // a positive depth passes its first test.
        DrawGolfers(pass);
    }
    EndRender();
}
