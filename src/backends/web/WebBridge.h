#pragma once

// The page's side of the web backend (web/library_pushfold.js), as C
// functions. Every name carries the pushfold_js_ prefix: an import and an
// export of one name would link to the wrong one without a word.

extern "C" {
// --- window ---
int pushfold_js_canvas_width();  // device pixels
int pushfold_js_canvas_height();
double pushfold_js_pixel_ratio();  // device pixels per CSS pixel on the canvas
double pushfold_js_mm_per_unit();  // the page's estimate of a CSS pixel on the glass, mm
double pushfold_js_now_ms();
// After this frame: 0 a frame on the next animation frame, a positive delay
// in ms, or negative to sleep until input.
void pushfold_js_schedule(double delayMs);

// --- images: decoded by the browser before the first frame ---
// The id of a decoded image file, -1 when the page has none.
int pushfold_js_image_id(const char* file);
int pushfold_js_image_width(int id);
int pushfold_js_image_height(int id);

// --- text ---
void pushfold_js_text_define(int id, const char* utf8, int bold);
// Width of a defined run in ems, at the reference size.
double pushfold_js_text_width(int id);
// Ascent and line skip of the face, in ems.
double pushfold_js_font_ascent();
double pushfold_js_font_line_skip();

// --- drawing: one call a frame with the whole list ---
void pushfold_js_draw(const float* commands, int count);

// --- sound ---
int pushfold_js_clip_id(const char* file);  // -1 when not decoded
double pushfold_js_clip_seconds(int clip);
void pushfold_js_audio_play(int source, int clip, double volume, int loop);
void pushfold_js_audio_stop(int source);
void pushfold_js_audio_volume(int source, double volume);
void pushfold_js_audio_master(double volume);
}
