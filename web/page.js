// The page around the engine: the canvas, the fonts, input, drawing, sound,
// the frame loop's timing, the driver's promises and the service worker.
// Loaded before pushfold.js, which reads the Module object made here.
"use strict";

(function () {
  const canvas = document.getElementById("game");
  const ctx = canvas.getContext("2d", { alpha: false });
  const hint = document.getElementById("turn-hint");
  const FONT = "PushfoldSans";
  const ASSET_ROOT = "/assets"; // where the module looks for its assets (WebMain.cpp)
  const REFERENCE = 100; // px: text is measured at this size, then scaled

  // --- figures the bench and the tests read ---
  const stats = {
    navigationStart: 0,
    firstFrameMs: null, // after navigation: the engine's first frame
    firstFullFrameMs: null, // the first frame drawn with every image it shows
    firstFrameImages: null, // the images that frame drew, by path
    imagesDecoded: 0,
    frames: 0, // engine frames run
    draws: 0, // frames drawn on the canvas
    started: false,
    failed: false,
    marks: { script: performance.now() }, // when each start-up step was done, ms
    frameTimes: null, // set to [] to collect each frame's main-thread ms
    textSizes: null, // set to [] to collect each text run drawn, [text, CSS px]
    wasmBytes: function () {
      return Module.HEAPU8 ? Module.HEAPU8.length : 0;
    },
    // What the page holds, in bytes: the module's memory, the decoded
    // images and their tinted copies, the canvas, the script heap.
    memory: function () {
      let tinted = 0;
      for (const copy of pf.tinted.values()) tinted += copy.width * copy.height * 4;
      const heap = performance.memory ? performance.memory.usedJSHeapSize : 0;
      return {
        wasm: stats.wasmBytes(),
        images: pf.decodedBytes,
        tinted: tinted,
        canvas: canvas.width * canvas.height * 4,
        heap: heap,
        total: stats.wasmBytes() + pf.decodedBytes + tinted + canvas.width * canvas.height * 4 + heap,
      };
    },
  };

  // --- the canvas fills the page, in device pixels ---
  function fit() {
    const rect = canvas.getBoundingClientRect();
    const ratio = window.devicePixelRatio || 1;
    const width = Math.max(1, Math.round(rect.width * ratio));
    const height = Math.max(1, Math.round(rect.height * ratio));
    if (canvas.width !== width || canvas.height !== height) {
      canvas.width = width;
      canvas.height = height;
      if (stats.started) Module._pushfold_web_resize(width, height);
    }
    // Held upright, a phone shows the game letterboxed and a line asking
    // for it to be turned.
    const upright = window.innerHeight > window.innerWidth * 1.1;
    hint.hidden = !upright;
    if (upright) hint.textContent = hintText();
  }

  // The chosen language, or the browser's before one is chosen.
  function hintLanguage() {
    let language = "";
    try {
      language = localStorage.getItem("pushfold.t.LocalizeSetting") || "";
    } catch (e) {}
    if (language === "") language = (navigator.language || "").startsWith("ja") ? "Japanese" : "English";
    return language;
  }
  function hintText() {
    return hintLanguage() === "Japanese" ? "横向きにするとより大きく表示されます" : "Turn your phone sideways for a larger table";
  }

  // --- the module and its asset pack, sent gzipped by any host and
  // unpacked here, both while the loader script loads ---
  function failed(what, e) {
    console.error("pushfold: " + what + ":", e);
    stats.failed = true;
    document.getElementById("failure").hidden = false;
  }
  function unpacked(name) {
    return fetch(name)
      .then(function (response) {
        if (!response.ok) throw new Error(name + ": HTTP " + response.status);
        return response.arrayBuffer();
      })
      .then(function (bytes) {
        const head = new Uint8Array(bytes, 0, Math.min(2, bytes.byteLength));
        // A host that labels .gz files as gzip-encoded has them unpacked already.
        if (head[0] !== 0x1f || head[1] !== 0x8b) return bytes;
        const stream = new Blob([bytes]).stream().pipeThrough(new DecompressionStream("gzip"));
        return new Response(stream).arrayBuffer();
      })
      .then(function (bytes) {
        stats.marks[name] = performance.now();
        return bytes;
      });
  }
  // Names and sizes every image of the pack (from their headers); each is
  // decoded when first wanted. Names sharing bytes share one image.
  function listImages(pack) {
    const byOffset = new Map();
    for (const [name, offset, size, width, height] of pack.files) {
      const path = ASSET_ROOT + "/" + name;
      const bytes = pack.bytes.subarray(offset, offset + size);
      if (width !== undefined) {
        let id = byOffset.get(offset);
        if (id === undefined) {
          id = pf.images.push({ path: path, bytes: bytes, width: width, height: height, image: null, pending: null, drawn: 0 }) - 1;
          byOffset.set(offset, id);
        }
        pf.imageIds.set(path, id);
      } else if (name.endsWith(".svg")) {
        const size = svgSize(bytes);
        if (!size) {
          console.error("pushfold: cannot read the size of " + path);
          continue;
        }
        pf.imageIds.set(path, pf.images.push({ path: path, bytes: bytes, width: size[0], height: size[1], image: null, pending: null, drawn: 0 }) - 1);
      }
    }
  }

  // The images the first frame drew at the last start (kept by the page, not
  // the game's store), else the ones the site was built to expect: decoded
  // while the module starts, so that its first frame finds them ready.
  const FIRST_IMAGES_KEY = "pushfold.page.firstImages";
  const BUILT_FIRST_IMAGES = /*@FIRST_IMAGES@*/ [];
  function firstImages() {
    try {
      const kept = JSON.parse(localStorage.getItem(FIRST_IMAGES_KEY));
      if (Array.isArray(kept) && kept.every((p) => typeof p === "string")) return kept;
    } catch (e) {}
    return BUILT_FIRST_IMAGES;
  }
  function keepFirstImages(paths) {
    stats.firstFrameImages = paths;
    try {
      if (localStorage.getItem(FIRST_IMAGES_KEY) !== JSON.stringify(paths)) localStorage.setItem(FIRST_IMAGES_KEY, JSON.stringify(paths));
    } catch (e) {} // a full or missing storage: the next start decodes the built list
  }

  // The module compiles while it arrives and unpacks.
  function compiled(name) {
    if (!WebAssembly.compileStreaming || typeof DecompressionStream === "undefined") {
      return unpacked(name).then(function (bytes) {
        return WebAssembly.compile(bytes);
      });
    }
    return fetch(name)
      .then(function (response) {
        if (!response.ok) throw new Error(name + ": HTTP " + response.status);
        const reader = response.body.getReader();
        return reader.read().then(function (first) {
          const head = first.done ? new Uint8Array(0) : first.value;
          // A host that labels .gz files as gzip-encoded has them unpacked already.
          const packed = head.length >= 2 && head[0] === 0x1f && head[1] === 0x8b;
          let body = new ReadableStream({
            start: function (controller) {
              if (first.done) controller.close();
              else controller.enqueue(head);
            },
            pull: function (controller) {
              return reader.read().then(function (next) {
                if (next.done) controller.close();
                else controller.enqueue(next.value);
              });
            },
            cancel: function (reason) {
              return reader.cancel(reason);
            },
          });
          if (packed) body = body.pipeThrough(new DecompressionStream("gzip"));
          return WebAssembly.compileStreaming(new Response(body, { headers: { "Content-Type": "application/wasm" } }));
        });
      })
      .then(function (module) {
        stats.marks[name] = performance.now();
        return module;
      });
  }
  const wasmModule = compiled("pushfold.wasm.gz");
  // The pack (web/tools/stage_assets.py): "PFPK", the index's length, the
  // index as JSON, the files' bytes.
  const assetPack = unpacked("pushfold.pack.gz").then(function (buffer) {
    const bytes = new Uint8Array(buffer);
    const view = new DataView(buffer);
    if (bytes.length < 8 || String.fromCharCode(bytes[0], bytes[1], bytes[2], bytes[3]) !== "PFPK") {
      throw new Error("pushfold.pack.gz is not an asset pack");
    }
    const length = view.getUint32(4, true);
    const index = JSON.parse(new TextDecoder().decode(bytes.subarray(8, 8 + length)));
    const pack = { files: index.files, bytes: bytes.subarray(8 + length) };
    listImages(pack);
    // While the module starts, the images its first frame will draw.
    for (const path of firstImages()) {
      const id = pf.imageIds.get(path);
      if (id !== undefined) pf.want(pf.images[id]);
    }
    stats.marks.listed = performance.now();
    return pack;
  });
  let installedPack = null;
  assetPack.catch(function (e) {
    failed("the asset pack did not load", e);
  });
  wasmModule.catch(function (e) {
    failed("the module did not load", e);
  });

  // --- fonts: the shipped subset, both weights, before the first frame ---
  // Fetched as bytes (a URL source waits on the page's own loading first).
  const fonts = Promise.all(
    [
      ["400", "font-regular.woff2"],
      ["700", "font-bold.woff2"],
    ].map(function (face) {
      return fetch(face[1])
        .then(function (response) {
          if (!response.ok) throw new Error(face[1] + ": HTTP " + response.status);
          return response.arrayBuffer();
        })
        .then(function (bytes) {
          stats.marks["fetched" + face[0]] = performance.now();
          const font = new FontFace(FONT, bytes, { weight: face[0] });
          document.fonts.add(font);
          return font.load().then(function () {
            stats.marks["loaded" + face[0]] = performance.now();
          });
        });
    })
  ).then(function () {
    const probe = document.createElement("canvas").getContext("2d");
    probe.font = "400 " + REFERENCE + "px " + FONT;
    const m = probe.measureText("Hg");
    stats.marks.measured = performance.now();
    pf.fontAscent = m.fontBoundingBoxAscent / REFERENCE;
    pf.fontLineSkip = (m.fontBoundingBoxAscent + m.fontBoundingBoxDescent) / REFERENCE;
    pf.measure = probe;
  });

  // --- sound: one context, made by the first tap (opening the audio device
  // costs time the first frame should not wait for; clips are decoded
  // without a device meanwhile) ---
  let audio = null;
  let masterGain = null;
  let masterVolume = 1;
  const voices = new Map(); // source id -> { gain, node }
  function audioContext() {
    if (!audio) {
      const Context = window.AudioContext || window.webkitAudioContext;
      if (!Context) return null;
      audio = new Context();
      masterGain = audio.createGain();
      masterGain.gain.value = masterVolume;
      masterGain.connect(audio.destination);
    }
    return audio;
  }
  let decoder = null;
  function clipDecoder() {
    if (!decoder && window.OfflineAudioContext) decoder = new OfflineAudioContext(1, 1, 44100);
    return decoder;
  }

  // --- image and clip headers, read before decoding ---
  function svgSize(b) {
    const head = new TextDecoder().decode(b.subarray(0, 2048));
    const tag = /<svg\b[^>]*>/.exec(head);
    if (!tag) return null;
    const w = /\swidth="([\d.]+)(px)?"/.exec(tag[0]);
    const h = /\sheight="([\d.]+)(px)?"/.exec(tag[0]);
    if (w && h) return [parseFloat(w[1]), parseFloat(h[1])];
    const box = /viewBox="[\d.-]+[ ,]+[\d.-]+[ ,]+([\d.]+)[ ,]+([\d.]+)"/.exec(tag[0]);
    return box ? [parseFloat(box[1]), parseFloat(box[2])] : null;
  }
  function wavSeconds(b) {
    const v = new DataView(b.buffer, b.byteOffset, b.byteLength);
    let rate = 0;
    for (let i = 12; i + 8 <= b.length; ) {
      const id = String.fromCharCode(b[i], b[i + 1], b[i + 2], b[i + 3]);
      const size = v.getUint32(i + 4, true);
      if (id === "fmt " && size >= 16) rate = v.getUint32(i + 16, true);
      if (id === "data") return rate > 0 ? size / rate : 0;
      i += 8 + size + (size & 1);
    }
    return 0;
  }
  function decode(path, bytes) {
    if (path.endsWith(".png")) return createImageBitmap(new Blob([bytes], { type: "image/png" }));
    if (path.endsWith(".webp")) return createImageBitmap(new Blob([bytes], { type: "image/webp" }));
    const image = new Image();
    image.src = URL.createObjectURL(new Blob([bytes], { type: "image/svg+xml" }));
    return image.decode().then(function () {
      return image;
    });
  }

  // --- the engine's frame loop: an animation frame only when one is due ---
  let frameRequested = false;
  let timer = 0;
  // The engine runs at most 60 frames a second, as on the desktop, also on
  // displays that refresh faster.
  const MIN_FRAME_MS = 1000 / 60 - 2;
  let lastFrame = -Infinity;
  function runFrame(now) {
    frameRequested = false;
    if (now - lastFrame < MIN_FRAME_MS) {
      requestFrame();
      return;
    }
    lastFrame = now;
    stats.frames++;
    const start = performance.now();
    Module._pushfold_web_frame();
    if (stats.frameTimes) stats.frameTimes.push(performance.now() - start);
  }
  function requestFrame() {
    if (!frameRequested) {
      frameRequested = true;
      requestAnimationFrame(runFrame);
    }
  }

  // Decoded images kept beyond what the last second drew, in bytes.
  const IMAGE_BUDGET = 16 * 1048576;
  // A frame whose images are still decoding waits for them this long
  // (keeping the last frame on screen) rather than show a gap.
  const HOLD_MS = 150;
  let holdingSince = null;
  const pf = {
    canvas: canvas,
    decodedBytes: 0,
    images: [],
    imageIds: new Map(),
    clips: [],
    clipIds: new Map(),
    texts: [],
    tinted: new Map(),
    fontAscent: 1.16,
    fontLineSkip: 1.448,
    measure: null,
    stats: stats,

    // Millimetres on the glass per CSS pixel. Browsers do not say; what
    // they do say is the kind of pointer and the screen's size: a phone's
    // CSS pixel is about 0.166 mm (an 844-pixel-wide phone is 140 mm), a
    // tablet's about 0.19, a desktop's the reference 1/96 inch.
    mmPerUnit: function () {
      const coarse = window.matchMedia && window.matchMedia("(pointer: coarse)").matches;
      if (!coarse) return 25.4 / 96;
      return Math.min(screen.width, screen.height) <= 500 ? 0.166 : 0.19;
    },

    pixelRatio: function () {
      const rect = canvas.getBoundingClientRect();
      return rect.width > 0 ? canvas.width / rect.width : 1;
    },

    schedule: function (delayMs) {
      if (timer) {
        clearTimeout(timer);
        timer = 0;
      }
      if (delayMs === 0) {
        requestFrame();
      } else if (delayMs > 0) {
        timer = setTimeout(function () {
          timer = 0;
          requestFrame();
        }, Math.min(delayMs, 2147483647));
      }
    },

    // Names and sizes every image of the package (from their headers),
    // decodes the clips, then starts the engine. An image is decoded when a
    // frame first draws it (only the chosen deck, only what a screen shows)
    // and let go when long undrawn while the decoded ones pass a budget.
    prepare: function (root) {
      stats.marks.prepare = performance.now();
      const begun = fonts.then(function () {
        stats.marks.fonts = performance.now();
        fit();
        stats.started = true;
        Module._pushfold_web_start();
      }, function (e) {
        failed("the fonts did not load", e);
      });
      const jobs = [];
      // Installed before main(), which calls this.
      const pack = installedPack;
      if (root !== ASSET_ROOT) console.error("pushfold: the module looks for its assets in " + root + ", not " + ASSET_ROOT);
      {
        for (const [name, offset, size] of pack.files) {
          const path = root + "/" + name;
          const bytes = pack.bytes.subarray(offset, offset + size);
          if (name.endsWith(".wav") || name.endsWith(".ogg") || name.endsWith(".mp3")) {
            const context = clipDecoder();
            if (!context) continue;
            const entry = { duration: wavSeconds(bytes), buffer: null };
            pf.clipIds.set(path, pf.clips.push(entry) - 1);
            jobs.push(
              context.decodeAudioData(bytes.slice().buffer).then(function (buffer) {
                entry.buffer = buffer;
                entry.duration = buffer.duration;
              })
            );
          }
        }
        Promise.allSettled(jobs).then(function (results) {
          stats.marks.decoded = performance.now();
          for (const r of results) {
            if (r.status === "rejected") console.error("pushfold: could not decode an asset:", r.reason);
          }
        });
      }
      return begun;
    },

    // Starts decoding an image a frame wants; the frame after it arrives
    // draws it.
    want: function (entry) {
      if (entry.pending) return;
      entry.pending = decode(entry.path, entry.bytes).then(function (image) {
        entry.image = image;
        stats.imagesDecoded++;
        pf.decodedBytes += entry.width * entry.height * 4;
        if (stats.started) Module._pushfold_web_wake();
      }, function (e) {
        entry.broken = true; // drawn as nothing from here, never waited for
        console.error("pushfold: could not decode " + entry.path + ":", e);
      });
    },

    // Lets go of the images drawn longest ago while the decoded ones pass
    // the budget; what the last frames drew stays.
    trim: function () {
      if (pf.decodedBytes <= IMAGE_BUDGET) return;
      const old = pf.images
        .filter(function (e) {
          return e.image && stats.draws - e.drawn > 60;
        })
        .sort(function (a, b) {
          return a.drawn - b.drawn;
        });
      for (const entry of old) {
        if (pf.decodedBytes <= IMAGE_BUDGET) break;
        if (entry.image.close) entry.image.close();
        entry.image = null;
        entry.pending = null;
        pf.decodedBytes -= entry.width * entry.height * 4;
        for (const key of pf.tinted.keys()) if (key.startsWith(pf.imageIds.get(entry.path) + "|")) pf.tinted.delete(key);
      }
    },

    started: function (ok) {
      if (!ok) {
        stats.failed = true;
        document.getElementById("failure").hidden = false;
        return;
      }
      stats.firstFrameMs = performance.now();
    },

    imageId: function (path) {
      const id = pf.imageIds.get(path);
      return id === undefined ? -1 : id;
    },

    clipId: function (path) {
      const id = pf.clipIds.get(path);
      return id === undefined ? -1 : id;
    },

    defineText: function (id, text, bold) {
      pf.measure.font = (bold ? "700 " : "400 ") + REFERENCE + "px " + FONT;
      pf.texts[id] = { text: text, bold: bold, ems: pf.measure.measureText(text).width / REFERENCE };
    },

    textWidth: function (id) {
      return pf.texts[id].ems;
    },

    // An image multiplied by a colour, kept while the same tint is asked for.
    tint: function (id, r, g, b) {
      const key = id + "|" + Math.round(r * 255) + "," + Math.round(g * 255) + "," + Math.round(b * 255);
      let copy = pf.tinted.get(key);
      if (!copy) {
        const image = pf.images[id].image;
        copy = document.createElement("canvas");
        copy.width = image.width;
        copy.height = image.height;
        const c = copy.getContext("2d");
        c.drawImage(image, 0, 0);
        c.globalCompositeOperation = "multiply";
        c.fillStyle = "rgb(" + r * 255 + "," + g * 255 + "," + b * 255 + ")";
        c.fillRect(0, 0, copy.width, copy.height);
        c.globalCompositeOperation = "destination-in";
        c.drawImage(image, 0, 0);
        pf.tinted.set(key, copy);
      }
      return copy;
    },

    // One frame's command list (WebRenderer.cpp): clear, sprites, text runs.
    draw: function (start, count) {
      const f = Module.HEAPF32;
      const end = start + count;
      let font = "";
      let clipped = false;
      let missing = false;
      for (let i = start; i < end; ) {
        const op = f[i];
        if (op === 1) {
          const entry = pf.images[f[i + 1]];
          if (!entry.image && !entry.broken) {
            pf.want(entry);
            missing = true;
          }
          i += 14;
        } else {
          i += op === 0 ? 5 : 15;
        }
      }
      if (missing) {
        const now = performance.now();
        if (holdingSince === null) holdingSince = now;
        if (now - holdingSince < HOLD_MS) return;
      }
      holdingSince = null;
      stats.draws++;
      for (let i = start; i < end; ) {
        const op = f[i];
        if (op === 0) {
          ctx.setTransform(1, 0, 0, 1, 0, 0);
          ctx.globalAlpha = 1;
          ctx.fillStyle = "#000";
          ctx.fillRect(0, 0, canvas.width, canvas.height);
          // Nothing outside the area the clear names.
          if (!clipped) {
            ctx.save();
            clipped = true;
          }
          ctx.beginPath();
          ctx.rect(f[i + 1], f[i + 2], f[i + 3], f[i + 4]);
          ctx.clip();
          i += 5;
        } else if (op === 1) {
          const id = f[i + 1];
          const w = f[i + 8],
            h = f[i + 9];
          const r = f[i + 10],
            g = f[i + 11],
            b = f[i + 12],
            a = f[i + 13];
          ctx.setTransform(f[i + 2], f[i + 3], f[i + 4], f[i + 5], f[i + 6], f[i + 7]);
          ctx.globalAlpha = a;
          const entry = pf.images[id];
          entry.drawn = stats.draws;
          if (entry.image) {
            const image = r >= 0.999 && g >= 0.999 && b >= 0.999 ? entry.image : pf.tint(id, r, g, b);
            ctx.drawImage(image, -w / 2, -h / 2, w, h);
          }
          i += 14;
        } else {
          const run = pf.texts[f[i + 1]];
          const em = f[i + 10];
          // The size a reader sees, in CSS pixels (the layout bench reads it).
          if (stats.textSizes) {
            const scale = Math.sqrt(Math.abs(f[i + 2] * f[i + 5] - f[i + 3] * f[i + 4]));
            stats.textSizes.push([run.text, (em * scale) / pf.pixelRatio()]);
          }
          ctx.setTransform(f[i + 2], f[i + 3], f[i + 4], f[i + 5], f[i + 6], f[i + 7]);
          const wanted = (run.bold ? "700 " : "400 ") + em + "px " + FONT;
          if (wanted !== font) {
            ctx.font = wanted;
            font = wanted;
          }
          ctx.globalAlpha = f[i + 14];
          ctx.fillStyle = "rgb(" + f[i + 11] * 255 + "," + f[i + 12] * 255 + "," + f[i + 13] * 255 + ")";
          ctx.fillText(run.text, f[i + 8], f[i + 9]);
          i += 15;
        }
      }
      if (clipped) ctx.restore();
      ctx.globalAlpha = 1;
      if (!missing && stats.firstFullFrameMs === null) {
        stats.firstFullFrameMs = performance.now();
        const drawn = new Set();
        for (let i = start; i < end; ) {
          const op = f[i];
          if (op === 1) drawn.add(pf.images[f[i + 1]].path);
          i += op === 0 ? 5 : op === 1 ? 14 : 15;
        }
        keepFirstImages([...drawn].sort());
      }
      pf.trim();
    },

    play: function (source, clip, volume, loop) {
      // Before the first tap the browser would keep it silent anyway.
      const context = audio;
      if (!context) return;
      pf.stop(source);
      if (!pf.clips[clip].buffer) return; // still decoding: silent this once
      const gain = context.createGain();
      gain.gain.value = volume;
      gain.connect(masterGain);
      const node = context.createBufferSource();
      node.buffer = pf.clips[clip].buffer;
      node.loop = loop;
      node.connect(gain);
      node.start();
      const voice = { gain: gain, node: node };
      node.onended = function () {
        if (voices.get(source) === voice) voices.delete(source);
        gain.disconnect();
      };
      voices.set(source, voice);
    },
    stop: function (source) {
      const voice = voices.get(source);
      if (voice) {
        voices.delete(source);
        try {
          voice.node.stop();
        } catch (e) {}
      }
    },
    volume: function (source, volume) {
      const voice = voices.get(source);
      if (voice) voice.gain.gain.value = volume;
    },
    master: function (volume) {
      masterVolume = volume;
      if (masterGain) masterGain.gain.value = volume;
    },

    // --- the driver's answers, by request number ---
    pending: new Map(),
    nextRequest: 1,
    driverAnswer: function (request, ok, text) {
      const p = pf.pending.get(request);
      if (!p) return;
      pf.pending.delete(request);
      if (ok) p.resolve(text);
      else p.reject(new Error(text));
    },
  };

  // --- pointer: mouse, touch and pen alike; the first pointer only ---
  let activePointer = null;
  function toCanvas(e) {
    const rect = canvas.getBoundingClientRect();
    return [
      ((e.clientX - rect.left) * canvas.width) / rect.width,
      ((e.clientY - rect.top) * canvas.height) / rect.height,
    ];
  }
  function send(type, e) {
    if (!stats.started) return;
    const at = toCanvas(e);
    Module._pushfold_web_pointer(type, at[0], at[1]);
  }
  canvas.addEventListener("pointerdown", function (e) {
    e.preventDefault();
    if (activePointer !== null || (e.pointerType === "mouse" && e.button !== 0)) return;
    activePointer = e.pointerId;
    try {
      canvas.setPointerCapture(e.pointerId);
    } catch (err) {}
    const context = audioContext();
    if (context && context.state === "suspended") context.resume();
    send(1, e);
    send(0, e);
  });
  canvas.addEventListener("pointermove", function (e) {
    if (activePointer === null ? e.pointerType !== "mouse" : e.pointerId !== activePointer) return;
    send(1, e);
  });
  function end(e) {
    if (e.pointerId !== activePointer) return;
    activePointer = null;
    send(2, e);
  }
  canvas.addEventListener("pointerup", end);
  canvas.addEventListener("pointercancel", end);
  // No page gestures: no scroll, zoom, long-press menu or selection.
  for (const type of ["touchstart", "touchmove", "gesturestart", "dblclick", "contextmenu"]) {
    canvas.addEventListener(type, function (e) {
      e.preventDefault();
    }, { passive: false });
  }

  // --- keys and the wheel, as the desktop takes them ---
  // Held keys repeat in the browser; one press is one event. Shortcuts of the
  // browser (Ctrl, Alt, Meta) are not answers.
  window.addEventListener("keydown", function (e) {
    if (!stats.started || e.repeat || e.ctrlKey || e.altKey || e.metaKey || e.isComposing) return;
    const key = Module.lengthBytesUTF8(e.key) + 1;
    const code = Module.lengthBytesUTF8(e.code) + 1;
    const text = Module._malloc(key + code);
    Module.stringToUTF8(e.key, text, key);
    Module.stringToUTF8(e.code, text + key, code);
    let taken = 0;
    try {
      taken = Module._pushfold_web_key(text, text + key);
    } finally {
      Module._free(text);
    }
    // Space and the arrows would scroll or press a focused control.
    if (taken && (e.key === " " || e.key.startsWith("Arrow"))) e.preventDefault();
  });
  canvas.addEventListener("wheel", function (e) {
    e.preventDefault();
    if (!stats.started || e.deltaY === 0) return;
    // Notches, positive away from the user: a line is a third of a notch,
    // about 100 pixels are one.
    const perNotch = e.deltaMode === 1 ? 3 : e.deltaMode === 2 ? 1 : 100;
    Module._pushfold_web_wheel(-e.deltaY / perNotch);
  }, { passive: false });

  window.addEventListener("resize", fit);
  if (window.visualViewport) window.visualViewport.addEventListener("resize", fit);
  window.addEventListener("orientationchange", fit);
  fit();

  // --- the driver ---
  window.pushfold = {
    stats: stats,
    driver: function (line) {
      return new Promise(function (resolve, reject) {
        if (!stats.started) {
          reject(new Error("error: the app has not started"));
          return;
        }
        const request = pf.nextRequest++;
        pf.pending.set(request, { resolve: resolve, reject: reject });
        const size = Module.lengthBytesUTF8(line) + 1;
        const text = Module._malloc(size);
        Module.stringToUTF8(line, text, size);
        try {
          Module._pushfold_web_driver(text, request);
        } finally {
          Module._free(text);
        }
      });
    },
  };

  // --- notices over the game, in the chosen language ---
  function japanese() {
    return hintLanguage() === "Japanese";
  }
  const update = document.getElementById("update");
  const storageFull = document.getElementById("storage-full");
  document.getElementById("update-later").addEventListener("click", function () {
    update.hidden = true;
  });
  document.getElementById("storage-full-close").addEventListener("click", function () {
    storageFull.hidden = true;
  });
  pf.storageFull = function () {
    document.getElementById("storage-full-text").textContent = japanese()
      ? "保存領域がいっぱいです。新しいハンドはこのページを閉じるまで保たれます"
      : "Storage is full: new hands are kept until you close this page";
    storageFull.hidden = false;
  };

  // --- offline: the service worker keeps the site; a new version waits
  // until the player takes it (or every page of the old one is closed) ---
  if ("serviceWorker" in navigator && location.protocol !== "file:") {
    let reloading = false;
    navigator.serviceWorker.addEventListener("controllerchange", function () {
      if (reloading) location.reload();
    });
    const offer = function (worker) {
      // The first install has nothing to replace.
      if (!navigator.serviceWorker.controller) return;
      const take = document.getElementById("update-take");
      take.textContent = "";
      const lines = japanese() ? ["新しいバージョンがあります", "タップして更新"] : ["A new version is ready", "Tap to reload"];
      for (const [i, line] of lines.entries()) {
        const span = document.createElement("span");
        span.textContent = line;
        if (i > 0) span.style.cssText = "font-size: 14px; opacity: 0.85; margin-left: 0.8em";
        take.appendChild(span);
      }
      take.onclick = function () {
        reloading = true;
        worker.postMessage("take-update");
      };
      update.hidden = false;
      stats.updateOffered = true;
    };
    window.addEventListener("load", function () {
      navigator.serviceWorker.register("sw.js").then(function (registration) {
        if (registration.waiting) offer(registration.waiting);
        registration.addEventListener("updatefound", function () {
          const worker = registration.installing;
          if (!worker) return;
          worker.addEventListener("statechange", function () {
            if (worker.state === "installed") offer(worker);
          });
        });
        // A phone keeps a page open for days: look again when it is shown.
        document.addEventListener("visibilitychange", function () {
          if (document.visibilityState === "visible") registration.update().catch(function () {});
        });
      }, function (e) {
        console.warn("pushfold: no offline copy:", e);
      });
    });
  }

  window.Module = {
    canvas: canvas,
    pf: pf,
    // The pack's files into the module's file system before main().
    preRun: [
      function () {
        stats.marks.loader = performance.now();
        Module.addRunDependency("pushfold-assets");
        assetPack.then(function (pack) {
          stats.marks.install = performance.now();
          const FS = Module.FS;
          // The memory file system's nodes made directly: a path walk per
          // file costs more than the rest of the start-up's file work.
          const MEMFS = FS.filesystems && FS.filesystems.MEMFS;
          const dirs = new Map();
          const dirNode = function (dir) {
            let node = dirs.get(dir);
            if (!node) {
              node = FS.analyzePath(dir).exists ? FS.lookupPath(dir).node : FS.mkdir(dir);
              dirs.set(dir, node);
            }
            return node;
          };
          for (const [name, offset, size] of pack.files) {
            const path = ASSET_ROOT + "/" + name;
            const parts = path.split("/");
            for (let i = 2; i < parts.length; i++) dirNode(parts.slice(0, i).join("/"));
            // The file holds a view of the pack, not a copy.
            const bytes = pack.bytes.subarray(offset, offset + size);
            const parent = dirs.get(parts.slice(0, -1).join("/"));
            if (MEMFS && parent && parent.mount && parent.mount.type === MEMFS) {
              const node = MEMFS.createNode(parent, parts[parts.length - 1], 0o100644, 0);
              node.contents = bytes;
              node.usedBytes = size;
            } else {
              FS.writeFile(path, bytes, { canOwn: true });
            }
          }
          installedPack = pack;
          stats.marks.installed = performance.now();
          Module.removeRunDependency("pushfold-assets");
        });
      },
    ],
    instantiateWasm: function (imports, receive) {
      wasmModule
        .then(function (module) {
          return WebAssembly.instantiate(module, imports).then(function (instance) {
            receive(instance, module);
          });
        })
        .catch(function (e) {
          failed("the module did not start", e);
        });
      return {};
    },
    // The module could not load or start (no WebAssembly, a broken download).
    onAbort: function (what) {
      stats.failed = true;
      document.getElementById("failure").hidden = false;
      console.error("pushfold: stopped:", what);
    },
    print: function (text) {
      console.log(text);
    },
    printErr: function (text) {
      console.warn(text);
    },
  };
})();
