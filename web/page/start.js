// The page's start: the core and the bank unpacked, or a bank that the
// learner chooses or drops; the last of the page's scripts, which starts it.
(() => {
  'use strict';
  const { page, data, texts, say, $, core, assets, resume, lastBank, drawing, recordView, input } = Morivane;
  const limitMb = Math.floor(data.bankLimit / (1024 * 1024));

  // The first screen needs only the bank's hash and count; the fields, the
  // learner's record, the sounds and the pictures follow once it is drawn,
  // the bank read whole.
  // The bank's file name goes into the learner's record file: the page of
  // a bank carries data.txt, the name every bank has.
  function openBank(counted, name = 'data.txt') {
    page.bank = null;
    drawing.show('fields', false);
    $('drill').hidden = false;
    input.openDrill(counted.hash);
    afterFirstPaint(() => {
      page.bank = page.core.bank();
      drawing.drawFields();
      recordView.use(name);
      drawing.showNotice();
      document.documentElement.dataset.record = page.record.works ? 'on' : 'off';
      assets.prepareSounds();
    });
  }

  // After the browser has drawn what is on screen now (or at once, where it
  // draws no frames, as in a tab out of sight).
  function afterFirstPaint(work) {
    if (document.hidden) return setTimeout(work, 0);
    requestAnimationFrame(() => setTimeout(work, 0));
  }

  // Why the drill does not take a file, from what the core found in it.
  function refusal(name, file) {
    if (file.verdict === 'empty') return say('emptyFile', { name });
    if (file.verdict === 'binary' && file.format) return say('formatFile', { name, format: file.format });
    if (file.verdict === 'binary') return say('binaryFile', { name, offset: file.zeroAt });
    return say('noQuestion', { name, lines: file.lines });
  }

  // How the drill read a bank that is not in Shift-JIS.
  function readingNote(name, file) {
    if (file.encoding === 'cp932') return '';
    const encoding = file.encoding === 'utf-8' ? 'UTF-8' : 'UTF-16';
    let note = say('convertedFile', { name, encoding });
    if (file.closeForms) note += say('closeForms', { count: file.closeForms });
    if (file.marked) note += say('marked', { count: file.marked, mark: file.mark });
    return note;
  }

  // A file's bytes, judged by the opener: the drill takes a bank, and
  // anything else leaves the drill on screen as it is. Gives whether it
  // took them.
  async function openBytes(name, bytes) {
    const message = $('open-message');
    let judged, counted;
    try {
      judged = (await page.opener).judge(bytes);
      if (judged.file.verdict === 'bank') counted = page.core.take(judged.bank);
    } catch (error) {
      if (!(error instanceof core.NoRoom)) throw error;
      message.textContent = say('cannotHold', { name });
      return false;
    }
    if (judged.file.verdict !== 'bank') {
      message.textContent = refusal(name, judged.file);
      return false;
    }
    openBank(counted, name);
    // The picker the bank came from keeps the focus, and with it the keys
    // that now belong to the bank's drill.
    if ($('open-panel').contains(document.activeElement)) drawing.focusDrill();
    message.textContent = '';
    $('open-note').textContent = readingNote(name, judged.file);
    $('live').textContent = say('opened', { name }) + $('open-note').textContent;
    return true;
  }

  async function openFile(file) {
    const message = $('open-message');
    message.textContent = '';
    if (!file) return;
    if (file.size > data.bankLimit) {
      message.textContent = say('tooLarge', { name: file.name, limit: limitMb });
      return;
    }
    let bytes;
    try {
      bytes = new Uint8Array(await file.arrayBuffer());
    } catch (error) {
      message.textContent = say('cannotRead', { name: file.name });
      return;
    }
    if (!await openBytes(file.name, bytes)) return;
    await lastBank.keep(file.name, bytes);
    drawing.showNotice();
    offerLastBank();
  }

  // The bank kept from the last visit, offered by its name.
  async function offerLastBank() {
    const kept = await lastBank.read();
    drawing.showNotice();
    $('last-bank').hidden = !kept;
    document.documentElement.dataset.lastBank = kept ? 'offered' : page.lastBank.works ? 'none' : 'off';
    if (!kept) return;
    $('last-bank-line').textContent = say('lastBank', { name: kept.name, size: Math.ceil(kept.bytes.length / 1024) });
  }

  async function openLastBank() {
    const kept = await lastBank.read();
    if (kept) openBytes(kept.name, kept.bytes);
    else offerLastBank();
  }

  async function forgetLastBank() {
    await lastBank.forget();
    $('last-bank').hidden = true;
    document.documentElement.dataset.lastBank = 'none';
    if ($('last-bank').contains(document.activeElement) || document.activeElement === document.body) $('file').focus();
    $('live').textContent = texts.lastForgotten;
  }

  function offerOpen() {
    page.opener = core.loadOpener(data.opener);
    $('open-panel').hidden = false;
    $('open-title').textContent = texts.openTitle;
    $('file-label').textContent = texts.fileLabel;
    $('drop-hint').textContent = texts.dropHint;
    $('open-last').textContent = texts.openLast;
    $('forget-last').textContent = texts.forgetLast;
    $('file').addEventListener('change', event => openFile(event.target.files[0]));
    $('open-last').addEventListener('click', openLastBank);
    $('forget-last').addEventListener('click', forgetLastBank);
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
    return offerLastBank();
  }

  async function load() {
    // The core and the bank are unpacked while the page is labelled.
    let unpacking;
    try {
      unpacking = Promise.all([core.loadCore(data.core),
                               data.bank === null ? null : core.inflateWithin(data.bank, data.bankLimit)]);
    } catch (error) {
      unpacking = Promise.reject(error);
    }
    drawing.labelPage();
    recordView.labelRecord();
    input.listen();
    resume.openStorage();
    page.fixedSeed = input.seedFromAddress();
    try {
      const [loaded, bank] = await unpacking;
      page.core = loaded;
      if (bank) {
        openBank(page.core.take(bank));
      } else {
        document.documentElement.dataset.state = 'open';
        await offerOpen();
      }
    } catch (error) {
      $('notice').textContent = error instanceof core.TooLarge ? say('packedTooLarge', { limit: limitMb })
        : error instanceof core.NoRoom ? say('cannotHold', { name: 'data.txt' })
        : say('cannotStart', { reason: error.message });
      $('notice').hidden = false;
      document.documentElement.dataset.state = 'error';
    }
  }

  load();
})();
