// What the page shows: the screen the core gives, the panels around the
// drill, the history's line and the bank's fields.
(() => {
  'use strict';
  const { page, texts, say, $, ROW_KEYS, assets, history } = Morivane;

  // Where the learner's keys go during a drill: the keys leave alone those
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

  // What the browser cannot keep: the history and the drill in progress,
  // and in the page without a bank the bank it opened.
  function showNotice() {
    const notKept = [];
    if (page.history.works === false) notKept.push(texts.storageOff);
    if (page.lastBank.works === false) notKept.push(texts.bankNotKept);
    $('notice').textContent = notKept.join(' ');
    $('notice').hidden = !notKept.length;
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
    assets.showPicture(screen.picture);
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
    if (page.history.read) recordMisses(screen);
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

  Object.assign(Morivane.drawing, {
    focusDrill, show, showNotice, rowBoxes, draw, recordMisses, askedNumbers, drawHistory, drawFields, labelPage,
  });
})();
