// The page's side of the web backend, stood in for under node: records what
// the engine asks of it, answers with fixed figures.
mergeInto(LibraryManager.library, {
  $pushfoldStub: {
    width: 1280,
    height: 720,
    ratio: 2,
    now: 0,
    schedules: [],
    draws: [],
    texts: {},
    images: { "/img/a.png": [0, 200, 100] },
    plays: [],
    stops: [],
  },
  pushfold_js_canvas_width__deps: ["$pushfoldStub"],
  pushfold_js_canvas_width: function () { return pushfoldStub.width; },
  pushfold_js_canvas_height__deps: ["$pushfoldStub"],
  pushfold_js_canvas_height: function () { return pushfoldStub.height; },
  pushfold_js_pixel_ratio__deps: ["$pushfoldStub"],
  pushfold_js_pixel_ratio: function () { return pushfoldStub.ratio; },
  pushfold_js_mm_per_unit: function () { return 0.166; },
  pushfold_js_now_ms__deps: ["$pushfoldStub"],
  pushfold_js_now_ms: function () { return pushfoldStub.now; },
  pushfold_js_schedule__deps: ["$pushfoldStub"],
  pushfold_js_schedule: function (ms) { pushfoldStub.schedules.push(ms); },
  pushfold_js_image_id__deps: ["$pushfoldStub"],
  pushfold_js_image_id: function (file) {
    var name = UTF8ToString(file);
    for (var key in pushfoldStub.images) {
      if (name.endsWith(key)) return pushfoldStub.images[key][0];
    }
    return -1;
  },
  pushfold_js_image_width: function (id) { return 200; },
  pushfold_js_image_height: function (id) { return 100; },
  pushfold_js_text_define__deps: ["$pushfoldStub"],
  pushfold_js_text_define: function (id, text, bold) { pushfoldStub.texts[id] = UTF8ToString(text); },
  // Half an em a character, bold or not.
  pushfold_js_text_width__deps: ["$pushfoldStub"],
  pushfold_js_text_width: function (id) { return pushfoldStub.texts[id].length * 0.5; },
  pushfold_js_font_ascent: function () { return 1.0; },
  pushfold_js_font_line_skip: function () { return 1.5; },
  pushfold_js_draw__deps: ["$pushfoldStub"],
  pushfold_js_draw: function (commands, count) {
    pushfoldStub.draws.push(Array.from(HEAPF32.subarray(commands >> 2, (commands >> 2) + count)));
  },
  pushfold_js_clip_id: function (file) { return UTF8ToString(file).endsWith(".wav") ? 0 : -1; },
  pushfold_js_clip_seconds: function (clip) { return 0.5; },
  pushfold_js_audio_play__deps: ["$pushfoldStub"],
  pushfold_js_audio_play: function (source, clip, volume, loop) { pushfoldStub.plays.push([source, clip, volume, loop]); },
  pushfold_js_audio_stop__deps: ["$pushfoldStub"],
  pushfold_js_audio_stop: function (source) { pushfoldStub.stops.push(source); },
  pushfold_js_audio_volume: function (source, volume) {},
  pushfold_js_audio_master: function (volume) {},
  // For the tests: the stub's state as JSON, and a way to set the clock.
  pushfold_stub_json__deps: ["$pushfoldStub"],
  pushfold_stub_json: function () {
    var text = JSON.stringify(pushfoldStub);
    var size = lengthBytesUTF8(text) + 1;
    var out = _malloc(size);
    stringToUTF8(text, out, size);
    return out;
  },
  pushfold_stub_reset__deps: ["$pushfoldStub"],
  pushfold_stub_reset: function () {
    pushfoldStub.schedules = [];
    pushfoldStub.draws = [];
    pushfoldStub.plays = [];
    pushfoldStub.stops = [];
  },
  pushfold_stub_set_now__deps: ["$pushfoldStub"],
  pushfold_stub_set_now: function (ms) { pushfoldStub.now = ms; },
});
