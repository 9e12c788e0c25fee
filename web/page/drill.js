'use strict';
// The learner's drill page. Every decision of the drill (the deal, the
// shuffle, the marks, the counts, the refusals, the texts the exe shows) is
// the drill core's, compiled to WebAssembly from the exe's own code; this
// script only draws the screen the core gives and hands it the learner's
// input. It makes no request of any kind.
(() => {
  const BANK_LIMIT_MB = 64;   // a bank is never near this; a photo or a video may be
  const MOST_MISSED_COUNT = 20;
  const ROW_KEYS = '1234567890';

  const data = JSON.parse(document.getElementById('morivane-data').textContent);
  // The pictures and the sounds follow the script: read once the whole page is.
  const assets = new Promise(resolve => {
    const read = () => resolve(JSON.parse(document.getElementById('morivane-assets').textContent));
    if (document.readyState === 'loading') document.addEventListener('DOMContentLoaded', read);
    else read();
  });
  const texts = PAGE_TEXTS[document.documentElement.lang === 'en' ? 'en' : 'ja'];
  const $ = id => document.getElementById(id);
  const say = (key, values = {}) => texts[key].replace(/\{(\w+)\}/g, (_, name) => String(values[name]));

  // The browser's own decoder where it has one: a loop over atob's
  // characters takes milliseconds for the core's module alone.
  function bytesOfBase64(text) {
    if (Uint8Array.fromBase64) return Uint8Array.fromBase64(text);
    const binary = atob(text);
    const bytes = new Uint8Array(binary.length);
    for (let i = 0; i < binary.length; ++i) bytes[i] = binary.charCodeAt(i);
    return bytes;
  }

  // Every binary of the page is deflated, then written in base64. The
  // stream is made here rather than of a Blob, whose bytes would make a
  // round trip through the browser's own process first.
  function inflated(text) {
    const bytes = bytesOfBase64(text);
    return new ReadableStream({
      start(controller) {
        controller.enqueue(bytes);
        controller.close();
      },
    }).pipeThrough(new DecompressionStream('deflate-raw'));
  }

  function inflate(text) {
    return new Response(inflated(text)).arrayBuffer();
  }

  // The core's module is compiled as it is unpacked, where the browser can.
  function compileCore(text) {
    if (WebAssembly.compileStreaming)
      return WebAssembly.compileStreaming(new Response(inflated(text), { headers: { 'Content-Type': 'application/wasm' } }));
    return inflate(text).then(bytes => WebAssembly.compile(bytes));
  }

  // The core asks its system for little; each function it imports gets an
  // answer, most of them "not supported".
  const WASI_NOT_SUPPORTED = 52;
  function systemFunction(module, name, memory) {
    if (module !== 'wasi_snapshot_preview1') return () => { throw new Error(module + '.' + name); };
    const view = () => new DataView(memory().buffer);
    switch (name) {
      case 'proc_exit': return code => { throw new Error('exit ' + code); };
      case 'args_sizes_get': case 'environ_sizes_get':
        return (count, size) => { view().setUint32(count, 0, true); view().setUint32(size, 0, true); return 0; };
      case 'args_get': case 'environ_get': return () => 0;
      case 'clock_time_get':
        return (id, precision, time) => { view().setBigUint64(time, BigInt(Date.now()) * 1000000n, true); return 0; };
      case 'random_get':
        return (buffer, length) => {
          for (let at = 0; at < length; at += 65536)
            crypto.getRandomValues(new Uint8Array(memory().buffer, buffer + at, Math.min(65536, length - at)));
          return 0;
        };
      case 'fd_write':
        return (fd, vectors, vectorCount, written) => {
          let total = 0, text = '';
          for (let k = 0; k < vectorCount; ++k) {
            const base = view().getUint32(vectors + 8 * k, true), length = view().getUint32(vectors + 8 * k + 4, true);
            text += new TextDecoder().decode(new Uint8Array(memory().buffer, base, length));
            total += length;
          }
          console.log(text);
          view().setUint32(written, total, true);
          return 0;
        };
      default: return () => WASI_NOT_SUPPORTED;
    }
  }

  class Core {
    static async load(compiling) {
      const module = await compiling;
      let exports = null;
      const memory = () => exports.memory;
      const imports = {};
      for (const entry of WebAssembly.Module.imports(module)) {
        if (entry.kind !== 'function') continue;
        (imports[entry.module] = imports[entry.module] || {})[entry.name] = systemFunction(entry.module, entry.name, memory);
      }
      // At once: the module is compiled, and a promise would wait a turn.
      exports = new WebAssembly.Instance(module, imports).exports;
      if (exports._initialize) exports._initialize();
      return new Core(exports);
    }
    constructor(exports) {
      this.exports = exports;
      this.decoder = new TextDecoder();
    }
    result(pointer) {
      const bytes = new Uint8Array(this.exports.memory.buffer, pointer, this.exports.morivane_result_length());
      return JSON.parse(this.decoder.decode(bytes));
    }
    give(bytes) {
      const pointer = this.exports.morivane_input(bytes.length);
      new Uint8Array(this.exports.memory.buffer, pointer, bytes.length).set(bytes);
      return pointer;
    }
    // The bank's count: its first question is read when it is shown, the
    // rest of the bank by bank().
    take(bytes) {
      this.give(bytes);
      return this.result(this.exports.morivane_take(bytes.length));
    }
    bank() { return this.result(this.exports.morivane_bank()); }
    start(seed, numbers) {
      if (!numbers) return this.result(this.exports.morivane_start(seed, 0, -1));
      // The input buffer serves: the core has read the bank's bytes already.
      const list = new Int32Array(numbers);
      const pointer = this.give(new Uint8Array(list.buffer));
      return this.result(this.exports.morivane_start(seed, pointer, list.length));
    }
    ok(selectedRows) { return this.result(this.exports.morivane_ok(selectedRows)); }
    next() { return this.result(this.exports.morivane_next()); }
    end() { return this.result(this.exports.morivane_end()); }
  }

  // The learner's misses, kept in this browser under the bank's hash, so
  // that two banks never mix. Nothing else is kept, and nothing leaves.
  // The browser's storage is opened only once the first screen is drawn:
  // the first touch of it costs a navigation some milliseconds.
  const history = {
    works: null,        // not asked yet
    key: null,
    misses: {},
    read: false,        // the misses kept for this bank are known
    use(hash) {
      this.key = 'morivane:' + hash;
      this.misses = {};
      this.read = true;
      if (this.works === null) {
        try {
          localStorage.setItem('morivane:probe', '1');
          localStorage.removeItem('morivane:probe');
          this.works = true;
        } catch (error) {
          this.works = false;
        }
      }
      if (!this.works) return;
      try {
        const kept = JSON.parse(localStorage.getItem(this.key) || '{}');
        if (kept && typeof kept.misses === 'object' && kept.misses) this.misses = kept.misses;
      } catch (error) {
        this.misses = {};
      }
    },
    save() {
      if (!this.works) return;
      try {
        localStorage.setItem(this.key, JSON.stringify({ misses: this.misses }));
      } catch (error) {
        this.works = false;  // full, or switched off since
        showNotice();
      }
    },
    count(number) {
      this.misses[number] = (this.misses[number] || 0) + 1;
      this.save();
    },
    forget() {
      this.misses = {};
      if (this.works) {
        try { localStorage.removeItem(this.key); } catch (error) { /* nothing kept, nothing to forget */ }
      }
    },
    // Every question of the bank missed so far, the most missed first.
    missed(asked) {
      return Object.keys(this.misses).map(Number).filter(n => asked.has(n) && this.misses[n] > 0)
        .sort((a, b) => this.misses[b] - this.misses[a] || a - b);
    },
    mostMissed(asked) { return this.missed(asked).slice(0, MOST_MISSED_COUNT); },
  };

  const page = {
    core: null,
    bank: null,
    screen: null,
    fixedSeed: null,
    drill: 0,           // which drill the rows on screen belong to
    rowsOf: null,       // the drill and position whose rows are on screen
    recorded: new Set(),  // the misses of this drill already in the history
    pictures: new Map(),     // each picture shown so far, drawn once, by name
    pictureDrawing: null,    // the picture the band waits for
    sounds: { context: null, buffers: {}, playing: null },
    boxOpen: false,
  };

  // Where the learner's keys go during a drill: onKey leaves alone those
  // whose target is in a panel or the box, which belong to its controls.
  function focusDrill() {
    $('question').focus({ preventScroll: true });
  }

  // A part of the page shown or hidden. Hidden, it hands the focus on at
  // once: the browser takes it from a control out of sight only after its
  // next frame, and until then the learner's keys would go to that control.
  function show(id, shown) {
    const part = $(id);
    part.hidden = !shown;
    if (!shown && part.contains(document.activeElement)) focusDrill();
  }

  function showNotice() {
    $('notice').textContent = say('storageOff');
    $('notice').hidden = history.works !== false;
  }

  function seedFromAddress() {
    const match = /^#seed=(\d{1,10})$/.exec(location.hash);
    return match ? Number(match[1]) % 4294967296 : null;
  }

  function nextSeed() {
    return page.fixedSeed !== null ? page.fixedSeed : Math.floor(Date.now() / 1000) % 4294967296;
  }

  // The pictures are the drill's own bitmap files, drawn pixel for pixel as
  // the band shows them: from the left edge, at most the band's width. Each
  // is unpacked the first time it is shown.
  function pictureCanvas(name) {
    if (!page.pictures.has(name)) {
      page.pictures.set(name, assets.then(files => files.pictures[name] ? inflate(files.pictures[name]).then(drawBitmap) : null));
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
    assets.then(files => {
      for (const name of Object.keys(files.sounds)) {
        inflate(files.sounds[name]).then(bytes => sounds.context.decodeAudioData(bytes))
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

  function buildRows(rows) {
    const list = $('rows');
    list.textContent = '';
    rows.forEach((row, index) => {
      const item = document.createElement('li');
      item.className = 'row';
      const mark = document.createElement('span');
      mark.className = 'mark';
      const label = document.createElement('label');
      const box = document.createElement('input');
      box.type = 'checkbox';
      box.id = 'row-' + index;
      const key = document.createElement('span');
      key.className = 'key';
      key.setAttribute('aria-hidden', 'true');
      key.textContent = ROW_KEYS[index] || '';
      const text = document.createElement('span');
      text.className = 'text';
      text.textContent = row.text;
      label.append(box, key, text);
      item.append(mark, label);
      list.append(item);
    });
  }

  function rowBoxes() {
    return [...$('rows').querySelectorAll('input[type=checkbox]')];
  }

  // A screen the core has just given opens its box; drawn again, it keeps
  // the box as the learner left it.
  function draw(screen, fresh = true) {
    page.screen = screen;
    document.title = screen.caption;
    $('caption').textContent = screen.caption;
    $('seed').textContent = say('seed', { seed: screen.seed });
    $('question').textContent = screen.text;
    const rowsOf = page.drill + ':' + screen.position + ':' + screen.number;
    if (page.rowsOf !== rowsOf || rowBoxes().length !== screen.rows.length) {
      buildRows(screen.rows);
      page.rowsOf = rowsOf;
    }
    [...$('rows').children].forEach((item, index) => {
      const mark = item.querySelector('.mark');
      const text = screen.rows[index].mark;
      mark.textContent = text;
      mark.classList.toggle('right', text === '○');
      mark.classList.toggle('wrong', text === '×');
    });
    showPicture(screen.picture);
    $('after').hidden = !(screen.checked && screen.number);
    if (screen.checked) {
      const notes = $('notes');
      notes.textContent = '';
      for (const line of screen.notes.length ? screen.notes : [texts.noNotes]) {
        const paragraph = document.createElement('p');
        paragraph.textContent = line;
        notes.append(paragraph);
      }
      drawTags(screen.tags);
    }
    for (const id of ['ok', 'next', 'end']) $(id).disabled = screen.ended;
    show('start-panel', screen.position === 0 && !screen.ended);
    if (screen.box && fresh) {
      $('box-caption').textContent = screen.box.caption;
      $('box-text').textContent = screen.box.text;
      show('box', true);
      page.boxOpen = true;
      $('box-ok').focus();
    }
    show('end-panel', screen.ended && !page.boxOpen);
    if (screen.ended && !page.boxOpen) drawEnd(screen);
    if (history.read) recordMisses(screen);
    document.documentElement.dataset.state = screen.ended ? 'ended' : 'drill';
  }

  // The bank's fields, in their own language, within the page's line.
  function drawTags(tags) {
    const line = $('tags');
    line.textContent = '';
    if (!tags.length) return;
    const [before, after] = texts.tags.split('{tags}');
    const names = document.createElement('span');
    names.lang = 'ja';
    names.textContent = tags.join(', ');
    line.append(before, names, after);
  }

  function recordMisses(screen) {
    for (const number of screen.missed) {
      if (page.recorded.has(number)) continue;
      page.recorded.add(number);
      history.count(number);
    }
    drawHistory();
  }

  function drawEnd(screen) {
    $('end-line').textContent = screen.missed.length ? texts.ended : texts.endedNoMisses;
    $('again').hidden = !screen.missed.length;
    $('again').textContent = say('again', { count: screen.missed.length });
    $('restart').focus();
  }

  function askedNumbers() {
    return new Set(page.bank.questions.filter(q => q.shown).map(q => q.number));
  }

  function drawHistory() {
    const missed = history.missed(askedNumbers());
    $('history-line').textContent = missed.length ? say('history', { count: missed.length }) : texts.historyEmpty;
    for (const id of ['most-missed', 'end-most-missed']) $(id).disabled = !missed.length;
  }

  function drawFields() {
    const fields = new Map();
    for (const question of page.bank.questions) {
      if (!question.shown) continue;
      for (const tag of question.tags) {
        if (!fields.has(tag)) fields.set(tag, []);
        fields.get(tag).push(question.number);
      }
    }
    page.fields = fields;
    const list = $('field-list');
    list.textContent = '';
    for (const [tag, numbers] of fields) {
      const label = document.createElement('label');
      const box = document.createElement('input');
      box.type = 'checkbox';
      box.value = tag;
      box.addEventListener('change', () => {
        $('start-fields').disabled = !list.querySelector('input:checked');
      });
      label.append(box, document.createTextNode(tag + ' (' + numbers.length + ')'));
      list.append(label);
    }
    show('fields', fields.size > 0);
    $('start-fields').disabled = true;
  }

  function closeBox() {
    show('box', false);
    page.boxOpen = false;
    draw(page.screen, false);
  }

  function beginDrill(numbers) {
    page.drill += 1;
    page.recorded = new Set();
    page.boxOpen = false;
    show('box', false);
    $('live').textContent = '';
    draw(page.core.start(nextSeed(), numbers));
    if (numbers) next();
  }

  function selectedRows() {
    return rowBoxes().reduce((bits, box, index) => (box.checked ? bits | (1 << index) : bits), 0) >>> 0;
  }

  function ok() {
    if (!page.screen || page.screen.ended || page.boxOpen) return;
    wakeSounds();
    const selected = selectedRows();
    draw(page.core.ok(selected));
    play(page.screen.sound);
    const marks = page.screen.rows.map((row, index) =>
      say(row.mark === '○' ? 'markRight' : 'markWrong', { row: index + 1 }) +
      ((selected >>> index) & 1 ? ' ' + texts.selected : ''));
    const verdict = page.screen.sound === 'seikai' ? texts.right : texts.wrong;
    $('live').textContent = (marks.length ? marks.join(texts.marksBetween) + texts.marksEnd : '') + verdict;
  }

  function next() {
    if (!page.screen || page.screen.ended || page.boxOpen) return;
    wakeSounds();
    $('live').textContent = '';
    draw(page.core.next());
    if (!page.boxOpen && page.screen.number) {
      focusDrill();
      $('drill').scrollIntoView({ block: 'start' });
    }
  }

  function end() {
    if (!page.screen || page.screen.ended || page.boxOpen) return;
    draw(page.core.end());
  }

  function toggleRow(index) {
    const box = rowBoxes()[index];
    if (box && !page.screen.ended) box.checked = !box.checked;
  }

  function onKey(event) {
    if (event.ctrlKey || event.metaKey || event.altKey || !page.screen || page.boxOpen) return;
    if (event.target.closest && event.target.closest('.panel, .box')) return;
    const row = ROW_KEYS.indexOf(event.key);
    if (row >= 0 && event.key.length === 1) {
      event.preventDefault();
      toggleRow(row);
    } else if (event.key === 'Enter') {
      if (event.target.tagName === 'BUTTON') return;  // the button's own press
      event.preventDefault();
      ok();
    } else if (event.key === 'n' || event.key === 'N' || event.key === 'ArrowRight') {
      event.preventDefault();
      next();
    }
  }

  // The first screen needs only the bank's count; the fields, the history,
  // the sounds and the pictures follow once it is drawn, read whole.
  function openBank(bytes) {
    page.core.take(bytes);
    page.bank = null;
    history.read = false;
    show('fields', false);
    $('drill').hidden = false;
    beginDrill(null);
    afterFirstPaint(() => {
      page.bank = page.core.bank();
      drawFields();
      history.use(page.bank.hash);
      showNotice();
      recordMisses(page.screen);
      document.documentElement.dataset.history = history.works ? 'on' : 'off';
      prepareSounds();
    });
  }

  // After the browser has drawn what is on screen now (or at once, where it
  // draws no frames, as in a tab out of sight).
  function afterFirstPaint(work) {
    if (document.hidden) return setTimeout(work, 0);
    requestAnimationFrame(() => setTimeout(work, 0));
  }

  async function openFile(file) {
    const message = $('open-message');
    message.textContent = '';
    if (!file) return;
    if (file.size > BANK_LIMIT_MB * 1024 * 1024) {
      message.textContent = say('tooLarge', { name: file.name, limit: BANK_LIMIT_MB });
      return;
    }
    let bytes;
    try {
      bytes = new Uint8Array(await file.arrayBuffer());
    } catch (error) {
      message.textContent = say('cannotRead', { name: file.name });
      return;
    }
    openBank(bytes);
    // The picker the bank came from keeps the focus, and with it the keys
    // that now belong to the bank's drill.
    if ($('open-panel').contains(document.activeElement)) focusDrill();
    $('open-message').textContent = '';
    $('live').textContent = say('opened', { name: file.name });
  }

  function offerOpen() {
    $('open-panel').hidden = false;
    $('open-title').textContent = texts.openTitle;
    $('file-label').textContent = texts.fileLabel;
    $('drop-hint').textContent = texts.dropHint;
    $('file').addEventListener('change', event => openFile(event.target.files[0]));
    document.addEventListener('dragover', event => {
      event.preventDefault();
      document.body.classList.add('dragging');
    });
    document.addEventListener('dragleave', () => document.body.classList.remove('dragging'));
    document.addEventListener('drop', event => {
      event.preventDefault();
      document.body.classList.remove('dragging');
      openFile(event.dataTransfer.files[0]);
    });
  }

  function labelPage() {
    $('start-hint').textContent = texts.startHint;
    $('fields-title').textContent = texts.fieldsTitle;
    $('start-fields').textContent = texts.startFields;
    $('rows-legend').textContent = texts.rowsLegend;
    $('notes-title').textContent = texts.notesTitle;
    $('restart').textContent = texts.restart;
    for (const id of ['most-missed', 'end-most-missed']) $(id).textContent = texts.mostMissed;
    for (const id of ['forget', 'end-forget']) $(id).textContent = texts.forget;
    $('question').tabIndex = -1;
  }

  function listen() {
    $('ok').addEventListener('click', ok);
    $('next').addEventListener('click', next);
    $('end').addEventListener('click', end);
    $('box-ok').addEventListener('click', closeBox);
    $('start-fields').addEventListener('click', () => {
      const numbers = new Set();
      for (const box of $('field-list').querySelectorAll('input:checked'))
        for (const number of page.fields.get(box.value)) numbers.add(number);
      beginDrill([...numbers].sort((a, b) => a - b));
    });
    $('again').addEventListener('click', () => beginDrill(page.screen.missed.slice()));
    $('restart').addEventListener('click', () => beginDrill(null));
    for (const id of ['most-missed', 'end-most-missed'])
      $(id).addEventListener('click', () => beginDrill(history.mostMissed(askedNumbers())));
    for (const id of ['forget', 'end-forget']) {
      $(id).addEventListener('click', () => {
        history.forget();
        page.recorded = new Set(page.screen ? page.screen.missed : []);
        drawHistory();
        $('live').textContent = texts.forgotten;
      });
    }
    document.addEventListener('keydown', onKey);
    // Dropped onto the page, a file would take the page's place in the
    // browser, and the learner's drill with it.
    for (const type of ['dragover', 'drop']) document.addEventListener(type, event => event.preventDefault());
    window.addEventListener('hashchange', () => {
      page.fixedSeed = seedFromAddress();
      if (page.screen) beginDrill(null);
    });
  }

  async function load() {
    // The core and the bank are unpacked while the page is labelled.
    let unpacking;
    try {
      unpacking = Promise.all([Core.load(compileCore(data.core)), data.bank === null ? null : inflate(data.bank)]);
    } catch (error) {
      unpacking = Promise.reject(error);
    }
    labelPage();
    listen();
    page.fixedSeed = seedFromAddress();
    try {
      const [core, bank] = await unpacking;
      page.core = core;
      if (bank) openBank(new Uint8Array(bank));
      else offerOpen();
      if (!bank) document.documentElement.dataset.state = 'open';
    } catch (error) {
      $('notice').textContent = say('cannotStart', { reason: error.message });
      $('notice').hidden = false;
      document.documentElement.dataset.state = 'error';
    }
  }

  load();
})();
