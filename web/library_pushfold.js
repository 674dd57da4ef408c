// The engine's imports from the page: thin calls into Module.pf, which the
// page script (page.js) sets up before the module starts. Kept plain for the
// loader's minifier.
mergeInto(LibraryManager.library, {
  pushfold_js_canvas_width: function () {
    return Module.pf.canvas.width;
  },
  pushfold_js_canvas_height: function () {
    return Module.pf.canvas.height;
  },
  pushfold_js_pixel_ratio: function () {
    return Module.pf.pixelRatio();
  },
  pushfold_js_mm_per_unit: function () {
    return Module.pf.mmPerUnit();
  },
  pushfold_js_now_ms: function () {
    return performance.now();
  },
  pushfold_js_schedule: function (delayMs) {
    Module.pf.schedule(delayMs);
  },
  pushfold_js_image_id: function (file) {
    return Module.pf.imageId(UTF8ToString(file));
  },
  pushfold_js_image_width: function (id) {
    return Module.pf.images[id].width;
  },
  pushfold_js_image_height: function (id) {
    return Module.pf.images[id].height;
  },
  pushfold_js_text_define: function (id, text, bold) {
    Module.pf.defineText(id, UTF8ToString(text), bold !== 0);
  },
  pushfold_js_text_width: function (id) {
    return Module.pf.textWidth(id);
  },
  pushfold_js_font_ascent: function () {
    return Module.pf.fontAscent;
  },
  pushfold_js_font_line_skip: function () {
    return Module.pf.fontLineSkip;
  },
  pushfold_js_draw: function (commands, count) {
    Module.pf.draw(commands >> 2, count);
  },
  pushfold_js_clip_id: function (file) {
    return Module.pf.clipId(UTF8ToString(file));
  },
  pushfold_js_clip_seconds: function (clip) {
    return Module.pf.clips[clip].duration;
  },
  pushfold_js_audio_play: function (source, clip, volume, loop) {
    Module.pf.play(source, clip, volume, loop !== 0);
  },
  pushfold_js_audio_stop: function (source) {
    Module.pf.stop(source);
  },
  pushfold_js_audio_volume: function (source, volume) {
    Module.pf.volume(source, volume);
  },
  pushfold_js_audio_master: function (volume) {
    Module.pf.master(volume);
  },
});
