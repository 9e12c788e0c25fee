// The pictures and the sounds: unpacked when first needed, drawn in the
// band and played as the drill's are.
(() => {
  'use strict';
  const { page, data, $ } = Morivane;
  const { inflate } = Morivane.core;

  // The pictures and the sounds follow the script: read once the whole page is.
  const files = new Promise(resolve => {
    const read = () => resolve(JSON.parse($('morivane-assets').textContent));
    if (document.readyState === 'loading') document.addEventListener('DOMContentLoaded', read);
    else read();
  });

  // The pictures are the drill's own bitmap files, drawn pixel for pixel as
  // the band shows them: from the left edge, at most the band's width. Each
  // is unpacked the first time it is shown.
  function pictureCanvas(name) {
    if (!page.pictures.has(name)) {
      page.pictures.set(name, files.then(packed => packed.pictures[name] ? inflate(packed.pictures[name]).then(drawBitmap) : null));
    }
    return page.pictures.get(name);
  }

  function drawBitmap(bytes) {
    const file = new DataView(bytes);
    const pixels = file.getUint32(10, true), headerSize = file.getUint32(14, true);
    const width = file.getInt32(18, true), height = Math.abs(file.getInt32(22, true));
    const bottomUp = file.getInt32(22, true) > 0, bits = file.getUint16(28, true);
    if (bits !== 1) return null;
    const stride = ((width + 31) >> 5) << 2;
    const shownWidth = Math.min(width, data.band[0]), shownHeight = Math.min(height, data.band[1]);
    const canvas = document.createElement('canvas');
    canvas.width = shownWidth;
    canvas.height = shownHeight;
    const context = canvas.getContext('2d');
    const image = context.createImageData(shownWidth, shownHeight);
    const colour = index => [2, 1, 0].map(k => file.getUint8(14 + headerSize + 4 * index + k));
    const colours = [colour(0), colour(1)];
    for (let y = 0; y < shownHeight; ++y) {
      const row = pixels + stride * (bottomUp ? height - 1 - y : y);
      for (let x = 0; x < shownWidth; ++x) {
        const [r, g, b] = colours[(file.getUint8(row + (x >> 3)) >> (7 - (x & 7))) & 1];
        const at = 4 * (y * shownWidth + x);
        image.data[at] = r; image.data[at + 1] = g; image.data[at + 2] = b; image.data[at + 3] = 255;
      }
    }
    context.putImageData(image, 0, 0);
    return canvas;
  }

  // The band takes its place at once; the picture follows once unpacked,
  // unless another screen has come since.
  function showPicture(picture) {
    const target = $('picture');
    const shown = picture && picture.width ? picture : null;
    target.hidden = !shown;
    delete target.dataset.drawn;
    if (!shown) {
      delete target.dataset.name;
      return;
    }
    target.width = Math.min(shown.width, data.band[0]);
    target.height = Math.min(shown.height, data.band[1]);
    target.dataset.name = shown.name;
    const drawing = page.pictureDrawing = {};
    pictureCanvas(shown.name).then(source => {
      if (page.pictureDrawing !== drawing || !source) return;
      target.getContext('2d').drawImage(source, 0, 0);
      target.dataset.drawn = shown.name;
    });
  }

  // Sounds start only after a gesture of the learner, as phones want: the
  // context is made and the sounds are unpacked once the first screen is
  // drawn, and the context wakes at the learner's first press.
  function wakeSounds() {
    const context = page.sounds.context;
    if (context && context.state === 'suspended') context.resume().catch(() => {});
  }

  function prepareSounds() {
    if (page.sounds.context || !window.AudioContext && !window.webkitAudioContext) return;
    const sounds = page.sounds;
    sounds.context = new (window.AudioContext || window.webkitAudioContext)();
    files.then(packed => {
      for (const name of Object.keys(packed.sounds)) {
        inflate(packed.sounds[name]).then(bytes => sounds.context.decodeAudioData(bytes))
          .then(buffer => { sounds.buffers[name] = buffer; }, () => {});
      }
    });
  }

  // A new sound cuts off one still playing, as the exe's do.
  function play(name) {
    $('drill').dataset.sound = name;
    $('drill').dataset.sounds = String(Number($('drill').dataset.sounds || 0) + 1);
    const sounds = page.sounds;
    if (!sounds.context || !sounds.buffers[name]) return;
    if (sounds.playing) sounds.playing.stop();
    const source = sounds.context.createBufferSource();
    source.buffer = sounds.buffers[name];
    source.connect(sounds.context.destination);
    source.start();
    sounds.playing = source;
  }

  Object.assign(Morivane.assets, { showPicture, wakeSounds, prepareSounds, play });
})();
