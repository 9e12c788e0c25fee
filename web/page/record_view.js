// What the page shows of the learner's record: on the start screen the
// schedule's drills with their counts, ten at a time or all, each field's
// progress as a bar and the week's line, and the record file saved and
// loaded, and the bank's record forgotten, with its undo; on a question,
// its flag "look at this again".
(() => {
  'use strict';
  const { page, texts, say, $, record } = Morivane;
  const DRILLS = ['due', 'weak', 'unanswered', 'flagged', 'everything'];

  const percent = (part, whole) => (whole ? Math.round((100 * part) / whole) : 0);

  // The drills at this moment, of the size chosen.
  function drawDrills() {
    if (!page.record.bankName) return;
    const drills = record.drills($('size-all').checked);
    const buttons = $('drill-buttons');
    buttons.textContent = '';
    for (const name of DRILLS) {
      const drill = drills[name];
      const button = document.createElement('button');
      button.type = 'button';
      button.id = 'drill-' + name;
      button.textContent = say('drill_' + name, { count: drill.count });
      button.disabled = !drill.count;
      button.addEventListener('click', () => Morivane.input.beginDrill(drill.numbers.slice()));
      buttons.append(button);
    }
    drawProgress();
  }

  // "Undo" is offered only while the record forgotten can come back.
  function drawUndo() {
    $('undo-forget').hidden = !page.record.forgotten;
  }

  function forget() {
    const told = record.forget();
    $('record-message').textContent = told.dropped ? say('recordForgotten', told) : texts.nothingToForget;
    drawDrills();
    if (told.dropped) $('undo-forget').focus();
  }

  function undoForget() {
    if (record.undoForget()) $('record-message').textContent = texts.forgetUndone;
    drawDrills();
    $('forget-record').focus();
  }

  function drawProgress() {
    const progress = record.progress();
    const week = progress.week;
    $('week-line').textContent = week.answered
      ? say('weekLine', { answered: week.answered, rate: percent(week.right, week.answered) })
      : texts.weekNone;
    const list = $('progress-list');
    list.textContent = '';
    for (const field of progress.fields) {
      const item = document.createElement('li');
      const name = document.createElement('span');
      name.lang = 'ja';
      name.className = 'progress-field';
      name.textContent = field.field;
      const figures = document.createElement('span');
      figures.textContent = say('progressFigures', {
        seen: field.seen, questions: field.questions, rate: percent(field.right, field.answered) });
      // The bar says with its length what the figures beside it say.
      const bar = document.createElement('span');
      bar.className = 'progress-bar';
      bar.setAttribute('aria-hidden', 'true');
      const seen = document.createElement('span');
      seen.style.width = percent(field.seen, field.questions) + '%';
      bar.append(seen);
      item.append(name, figures, bar);
      list.append(item);
    }
    $('progress-title').hidden = !progress.fields.length;
    drawUndo();
  }

  // The flag of the question on screen, and the drills once the start
  // screen is back.
  function follow(screen) {
    const flag = $('flag');
    flag.hidden = !(page.record.bankName && screen.rows.length && screen.number && !screen.ended);
    if (!flag.hidden) flag.setAttribute('aria-pressed', String(record.question(screen.number).flagged));
    if (screen.position === 0 && !screen.ended) drawDrills();
  }

  function toggleFlag() {
    const number = page.screen.number;
    const on = $('flag').getAttribute('aria-pressed') !== 'true';
    const told = record.flag(number, on);
    $('flag').setAttribute('aria-pressed', String(told.flagged));
    drawUndo();
    $('live').textContent = told.flagged ? texts.flagSet : texts.flagCleared;
  }

  function saveFile() {
    const saved = record.file($('learner').value.trim());
    const link = document.createElement('a');
    link.href = URL.createObjectURL(new Blob([saved.text], { type: 'application/json' }));
    link.download = saved.name;
    link.click();
    setTimeout(() => URL.revokeObjectURL(link.href), 0);
    $('record-message').textContent = say('recordSaved', { name: saved.name });
  }

  // The reader's fault, where it is and what it is, in the page's words.
  function faultText(told) {
    const values = told.fault === 'tooLarge' ? { ...told, high: told.high / (1024 * 1024) } : told;
    const reason = say('fault_' + told.fault, values);
    return told.line ? say('faultAt', { line: told.line, column: told.column, reason }) : reason;
  }

  async function loadFile(file) {
    if (!file) return;
    let bytes;
    try {
      bytes = new Uint8Array(await file.arrayBuffer());
    } catch (error) {
      $('record-message').textContent = say('cannotRead', { name: file.name });
      return;
    }
    const told = record.merge(bytes);
    $('record-message').textContent = told.ok
      ? say('recordLoaded', { name: file.name, inBank: told.inBank, attempts: told.attempts })
      : say('recordRefused', { name: file.name, reason: faultText(told) });
    if (told.ok) $('learner').value = page.record.learner;
    $('load-record').value = '';
    drawDrills();
  }

  // Once the bank is read whole: its record, kept in this browser.
  function use(bankName) {
    record.use(bankName);
    $('drills').hidden = false;
    $('learner').value = page.record.learner;
    $('record-message').textContent = page.record.damaged
      ? say('recordDamaged', { reason: faultText(page.record.damaged) })
      : page.record.works ? '' : texts.recordNotKept;
    if (page.screen) follow(page.screen);
  }

  function labelRecord() {
    $('drills-title').textContent = texts.drillsTitle;
    $('size-ten-label').textContent = texts.sizeTen;
    $('size-all-label').textContent = texts.sizeAll;
    $('progress-title').textContent = texts.progressTitle;
    $('learner-label').textContent = texts.learnerLabel;
    $('save-record').textContent = texts.saveRecord;
    $('load-record-label').textContent = texts.loadRecord;
    $('flag').textContent = texts.flag;
    $('forget-record').textContent = texts.forgetRecord;
    $('undo-forget').textContent = texts.undoForget;
    for (const id of ['size-ten', 'size-all']) $(id).addEventListener('change', drawDrills);
    $('flag').addEventListener('click', toggleFlag);
    $('save-record').addEventListener('click', saveFile);
    $('forget-record').addEventListener('click', forget);
    $('undo-forget').addEventListener('click', undoForget);
    $('load-record').addEventListener('change', event => loadFile(event.target.files[0]));
  }

  Object.assign(Morivane.recordView, { use, follow, labelRecord });
})();
