// What the page shows: the screen the core gives, the panels around the
// drill and the bank's fields.
(() => {
  'use strict';
  const { page, texts, say, $, ROW_KEYS, assets, recordView } = Morivane;

  // Where the learner's keys go during a drill: the keys leave alone those
  // whose target is in a panel or the box, which belong to its controls.
  function focusDrill() {
    ($('question').getClientRects().length ? $('question') : $('drill')).focus({ preventScroll: true });
  }

  // A part of the page shown or hidden. Hidden, it hands the focus on at
  // once: the browser takes it from a control out of sight only after its
  // next frame, and until then the learner's keys would go to that control.
  function show(id, shown) {
    const part = $(id);
    part.hidden = !shown;
    if (!shown && part.contains(document.activeElement)) focusDrill();
  }

  // What the browser cannot keep: the record and the drill in progress,
  // and in the page without a bank the bank it opened.
  function showNotice() {
    const notKept = [];
    if (page.record.works === false) notKept.push(texts.storageOff);
    if (page.lastBank.works === false) notKept.push(texts.bankNotKept);
    $('notice').textContent = notKept.join(' ');
    $('notice').hidden = !notKept.length;
  }

  // Each row is one label: its mark, what the mark means (which only a
  // screen reader says), the box, the key that ticks it and the item.
  function buildRows(rows) {
    const list = $('rows');
    list.textContent = '';
    rows.forEach((row, index) => {
      const item = document.createElement('li');
      item.className = 'row';
      const label = document.createElement('label');
      const mark = document.createElement('span');
      mark.className = 'mark';
      const meaning = document.createElement('span');
      meaning.className = 'meaning hidden-text';
      const box = document.createElement('input');
      box.type = 'checkbox';
      box.id = 'row-' + index;
      // The drill kept ticks its own rows again (resume.js); the browser's
      // own restoring of a form on Back would tick another question's.
      box.autocomplete = 'off';
      const key = document.createElement('span');
      key.className = 'key';
      key.setAttribute('aria-hidden', 'true');
      key.textContent = ROW_KEYS[index] || '';
      const text = document.createElement('span');
      text.className = 'text';
      text.textContent = row.text;
      label.append(mark, meaning, box, key, text);
      item.append(label);
      list.append(item);
    });
  }

  function rowBoxes() {
    return [...$('rows').querySelectorAll('input[type=checkbox]')];
  }

  function listOfNumbers(numbers) {
    return numbers.length ? numbers.join(texts.numbersBetween) : texts.noRows;
  }

  // Right or wrong, with the key and the learner's choice by their rows.
  function verdictLine(screen) {
    const key = [];
    screen.rows.forEach((row, index) => { if (row.correct) key.push(index + 1); });
    return say('verdictLine', {
      verdict: screen.verdict.right ? texts.right : texts.wrong,
      key: listOfNumbers(key),
      chosen: listOfNumbers(screen.verdict.chosen),
    });
  }

  function refusalLine(screen) {
    return say(screen.refusal.line ? 'refused' : 'refusedNoLine', { number: screen.number, line: screen.refusal.line });
  }

  // A screen the core has just given opens its box; drawn again, it keeps
  // the box as the learner left it.
  function draw(screen, fresh = true) {
    page.screen = screen;
    document.title = screen.caption;
    $('caption').textContent = screen.caption;
    $('seed').textContent = say('seed', { seed: screen.seed });
    // A question refused before its text would leave the one before in
    // the question area, as the exe's window does: the page says instead
    // which question is at fault.
    $('question').textContent = screen.text;
    $('question').hidden = screen.refusal !== null;
    $('refusal').hidden = screen.refusal === null;
    if (screen.refusal) $('refusal').textContent = refusalLine(screen);
    const rowsOf = page.drill + ':' + screen.position + ':' + screen.number;
    if (page.rowsOf !== rowsOf || rowBoxes().length !== screen.rows.length) {
      buildRows(screen.rows);
      page.rowsOf = rowsOf;
      // A new question is read from its top.
      for (const id of ['question', 'content', 'after']) $(id).scrollTop = 0;
    }
    $('rows-box').hidden = !screen.rows.length;
    [...$('rows').children].forEach((item, index) => {
      const row = screen.rows[index];
      const mark = item.querySelector('.mark');
      mark.textContent = row.mark;
      mark.classList.toggle('right', row.correct === true);
      mark.classList.toggle('wrong', row.correct === false);
      item.querySelector('.meaning').textContent = row.correct === null ? '' : row.correct ? texts.rightItem : texts.wrongItem;
    });
    const verdict = $('verdict');
    verdict.hidden = !(screen.verdict && screen.checked);
    if (!verdict.hidden) {
      verdict.textContent = verdictLine(screen);
      verdict.className = 'verdict ' + (screen.verdict.right ? 'right' : 'wrong');
    }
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
    const starting = screen.position === 0 && !screen.ended;
    $('content').hidden = starting;
    show('start-panel', starting);
    if (screen.box && fresh) {
      $('box-caption').textContent = screen.box.caption;
      $('box-text').textContent = screen.box.text;
      show('box', true);
      page.boxOpen = true;
      $('box-ok').focus();
    }
    // Once the drill has ended, and its box is closed, the end panel takes
    // its place.
    const ending = screen.ended && !page.boxOpen;
    show('drill', !ending);
    show('end-panel', ending);
    if (ending) drawEnd(screen);
    recordView.follow(screen);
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

  // A question in a list, by its number and its first words.
  function listQuestions(list, numbers) {
    list.textContent = '';
    for (const number of numbers) {
      const item = document.createElement('li');
      const question = page.bank && page.bank.questions[number - 1];
      const [before, after] = say('listedQuestion', { number, opening: '{opening}' }).split('{opening}');
      const opening = document.createElement('span');
      opening.lang = 'ja';
      opening.textContent = question ? question.opening : '';
      item.append(before, opening, after);
      list.append(item);
    }
    list.hidden = !numbers.length;
    list.previousElementSibling.hidden = !numbers.length;
  }

  // The summary's figures, which stay once its box is closed, or those of
  // the drill so far; the questions missed and those left unanswered; and,
  // after "End", the way back to where the drill stopped.
  function drawEnd(screen) {
    $('end-refusal').hidden = screen.refusal === null;
    if (screen.refusal) $('end-refusal').textContent = refusalLine(screen);
    const figures = { count: screen.count, position: screen.position, misses: screen.missCount,
                      unanswered: screen.unanswered };
    const finished = screen.box && !screen.refusal;
    $('end-line').textContent = say(finished ? 'endedAll' : 'endedPart', figures);
    const skipped = new Set(screen.skipped);
    const missed = screen.missed.filter(number => !skipped.has(number));
    $('missed-title').textContent = say('missedTitle', { count: missed.length });
    $('skipped-title').textContent = say('skippedTitle', { count: screen.skipped.length });
    listQuestions($('missed-list'), missed);
    listQuestions($('skipped-list'), screen.skipped);
    $('end-lists').hidden = !screen.missed.length;
    $('again').hidden = !screen.missed.length;
    $('again').textContent = say('again', { count: screen.missed.length });
    const goOn = $('go-on');
    goOn.hidden = screen.box !== null;
    goOn.textContent = say('goOn', { position: Math.max(screen.position, 1) });
    (goOn.hidden ? $('restart') : goOn).focus();
  }

  // A bank may have more fields than a page can offer as boxes: past
  // FIELD_LIST_LIMIT, the most used are offered, and a search finds others.
  const FIELD_LIST_LIMIT = 200;

  function drawFields() {
    // Counts only: the questions of a field are looked up once it is dealt.
    const fields = new Map();
    for (const question of page.bank.questions) {
      if (!question.shown) continue;
      for (const tag of question.tags) fields.set(tag, (fields.get(tag) || 0) + 1);
    }
    page.fields = fields;
    page.chosenFields = new Set();
    const many = fields.size > FIELD_LIST_LIMIT;
    $('field-find').hidden = !many;
    $('field-search').value = '';
    show('fields', fields.size > 0);
    drawFieldList();
  }

  // The fields most used first, in the bank's order among equals; counted
  // by their counts rather than sorted, for a bank of a quarter of a
  // million fields.
  function mostUsed(tags, limit) {
    const byCount = [];
    for (const tag of tags) {
      const count = page.fields.get(tag);
      (byCount[count] = byCount[count] || []).push(tag);
    }
    const most = [];
    for (let count = byCount.length - 1; count > 0 && most.length < limit; --count)
      if (byCount[count]) most.push(...byCount[count].slice(0, limit - most.length));
    return most;
  }

  function drawFieldList() {
    const fields = page.fields;
    const wanted = $('field-search').value.trim().toLowerCase();
    let tags = [...fields.keys()];
    if (fields.size > FIELD_LIST_LIMIT) {
      const found = wanted ? tags.filter(tag => tag.toLowerCase().includes(wanted)) : tags;
      tags = mostUsed(found, FIELD_LIST_LIMIT);
      $('field-more').textContent = wanted ? say('fieldsFound', { found: found.length, shown: tags.length })
        : say('fieldsMost', { count: fields.size, shown: tags.length });
    }
    const list = $('field-list');
    list.textContent = '';
    for (const tag of tags) {
      const label = document.createElement('label');
      const box = document.createElement('input');
      box.type = 'checkbox';
      box.value = tag;
      box.checked = page.chosenFields.has(tag);
      label.append(box, document.createTextNode(tag + ' (' + fields.get(tag) + ')'));
      list.append(label);
    }
    drawChosenFields();
  }

  function drawChosenFields() {
    $('fields-title').textContent = page.chosenFields.size ? say('fieldsChosen', { count: page.chosenFields.size })
      : texts.fieldsTitle;
  }

  // The questions of the fields chosen, in their order; null for none chosen.
  function chosenNumbers() {
    if (!page.chosenFields.size) return null;
    return page.bank.questions.filter(question => question.shown && question.tags.some(tag => page.chosenFields.has(tag)))
      .map(question => question.number);
  }

  function clearFields() {
    if (!page.chosenFields.size) return;
    page.chosenFields.clear();
    for (const box of $('field-list').querySelectorAll('input:checked')) box.checked = false;
    drawChosenFields();
  }

  function chooseField(box) {
    if (box.checked) page.chosenFields.add(box.value);
    else page.chosenFields.delete(box.value);
    drawChosenFields();
  }

  function labelPage() {
    $('start-title').textContent = texts.startTitle;
    $('start-hint').textContent = texts.startHint;
    $('fields-title').textContent = texts.fieldsTitle;
    $('field-search-label').textContent = texts.fieldSearch;
    $('end-title').textContent = texts.endTitle;
    $('question-name').textContent = texts.questionName;
    $('rows-legend').textContent = texts.rowsLegend;
    $('notes-title').textContent = texts.notesTitle;
    $('restart').textContent = texts.restart;
    // The areas that scroll take the focus, so that keys can scroll them.
    for (const id of ['question', 'after', 'end-lists']) $(id).tabIndex = 0;
    $('drill').tabIndex = -1;
  }

  Object.assign(Morivane.drawing, {
    focusDrill, show, showNotice, rowBoxes, draw, drawFields, drawFieldList,
    chooseField, clearFields, chosenNumbers, labelPage,
  });
})();
