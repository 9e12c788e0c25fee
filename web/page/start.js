// The page's start: the core and the bank unpacked, or a bank that the
// learner chooses or drops; the last of the page's scripts, which starts it.
(() => {
  'use strict';
  const { page, data, texts, say, $, core, assets, history, drawing, recordView, input } = Morivane;
  const BANK_LIMIT_MB = 64;   // a bank is never near this; a photo or a video may be

  // The first screen needs only the bank's count; the fields, the history,
  // the sounds and the pictures follow once it is drawn, read whole.
  // The bank's file name goes into the learner's record file: the page of
  // a bank carries data.txt, the name every bank has.
  function openBank(bytes, name = 'data.txt') {
    page.core.take(bytes);
    page.bank = null;
    page.history.read = false;
    drawing.show('fields', false);
    $('drill').hidden = false;
    input.beginDrill(null);
    afterFirstPaint(() => {
      page.bank = page.core.bank();
      drawing.drawFields();
      history.use(page.bank.hash);
      recordView.use(name);
      drawing.showNotice();
      drawing.recordMisses(page.screen);
      document.documentElement.dataset.history = page.history.works ? 'on' : 'off';
      assets.prepareSounds();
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
    openBank(bytes, file.name);
    // The picker the bank came from keeps the focus, and with it the keys
    // that now belong to the bank's drill.
    if ($('open-panel').contains(document.activeElement)) drawing.focusDrill();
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

  async function load() {
    // The core and the bank are unpacked while the page is labelled.
    let unpacking;
    try {
      unpacking = Promise.all([core.loadCore(data.core), data.bank === null ? null : core.inflate(data.bank)]);
    } catch (error) {
      unpacking = Promise.reject(error);
    }
    drawing.labelPage();
    recordView.labelRecord();
    input.listen();
    page.fixedSeed = input.seedFromAddress();
    try {
      const [loaded, bank] = await unpacking;
      page.core = loaded;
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
