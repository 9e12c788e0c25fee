// The pictures and the sounds: unpacked when first needed, drawn in the
// band and played as the drill's are.
(() => {
  'use strict';
  const { page, $ } = Morivane;
  const { inflate } = Morivane.core;

  // The pictures and the sounds follow the script: read once the whole page is.
  const files = new Promise(resolve => {
    const read = () => resolve(JSON.parse($('morivane-assets').textContent));
    if (document.readyState === 'loading') document.addEventListener('DOMContentLoaded', read);
    else read();
  });

  // The pictures are the drill's own bitmap files, drawn pixel for pixel as
  // the band shows them. The screen gives the part of a picture the band
  // shows, and the tool where each file keeps its rows and its colours, so
  // that the page reads no header of its own. Each is unpacked the first
  // time it is shown.
  function pictureCanvas(picture) {
    if (!page.pictures.has(picture.name)) {
      page.pictures.set(picture.name, files.then(({ pictures, pictureRows }) => {
        const rows = pictureRows[picture.name];
        return rows ? inflate(pictures[picture.name]).then(bytes => drawBitmap(bytes, rows, picture)) : null;
      }));
    }
    return page.pictures.get(picture.name);
  }

  // One bit a pixel: each bit picks one of the file's two colours.
  function drawBitmap(bytes, rows, { width, height }) {
    const file = new Uint8Array(bytes);
    const canvas = document.createElement('canvas');
    canvas.width = width;
    canvas.height = height;
    const context = canvas.getContext('2d');
    const image = context.createImageData(width, height);
    for (let y = 0; y < height; ++y) {
      const row = rows.top + rows.step * y;
      for (let x = 0; x < width; ++x) {
        const [r, g, b] = rows.colours[(file[row + (x >> 3)] >> (7 - (x & 7))) & 1];
        const at = 4 * (y * width + x);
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
    target.width = shown.width;
    target.height = shown.height;
    target.dataset.name = shown.name;
    const drawing = page.pictureDrawing = {};
    pictureCanvas(shown).then(source => {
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
