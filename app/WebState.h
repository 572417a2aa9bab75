#pragma once

// The pieces of the page's state summary (window.sunwireState() in the shell): its members
// and the screens' layout, both appended to one string that the page parses.
#include <string>
#include <string_view>

namespace engine {
class Scene;
}

namespace webstate {

// Each appends `"name":value,` (engine::JsonWriter's form; numbers whole when they are whole,
// else in the game's general form); closeObject turns the last comma into the closing brace.
void appendNumber(std::string& out, std::string_view name, double value);
void appendBool(std::string& out, std::string_view name, bool value);
void appendString(std::string& out, std::string_view name, std::string_view value);
void closeObject(std::string& out);

// Appends `"ui":[...],`: every graphic drawn on a root canvas of the scene, in CSS pixels from
// the canvas's top-left corner (`ratio` device pixels a CSS pixel). Each entry names its object
// ("name"), its root canvas ("canvas"), its kind ("button", "label" or "image"), the button it
// belongs to ("in", if any), its rectangle (x, y, width, height); a label also gives its
// text, its font size in CSS pixels ("px") and the rectangle its glyphs cover ("ink").
void appendLayout(std::string& out, const engine::Scene& scene, float ratio);

// Appends `"settling":[...],`: the names of the root canvases on which something is still
// moving in (a clip that ends by itself under way, or a tween yet to write a label's text or
// an image's opacity). A layout is measured once its canvases have left the list.
void appendSettling(std::string& out, const engine::Scene& scene);

// Appends `"sight":{...},`: the night as a person sees it, in CSS pixels from the top-left
// corner: the character ("self"), the guide's trail dots in front of the camera and inside
// the screen ("trail", nearest first, as [x, y] pairs) and the target's ring ("mark") while
// the guide counts it as on screen. Nothing while no camera or guide is up.
void appendSight(std::string& out, const engine::Scene& scene, float ratio);

// Appends `"slots":{x, y, width, height},`: where the main camera draws the station's slots
// (their pads and the panels standing on them), in CSS pixels from the top-left corner.
void appendSlots(std::string& out, float ratio);

}  // namespace webstate
