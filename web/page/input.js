// The learner's input: the drill's buttons, its keys, the panels' buttons
// and a seed in the address, each handed to the core.
(() => {
  'use strict';
  const { page, texts, say, $, ROW_KEYS, core, assets, record, resume, drawing } = Morivane;

  function seedFromAddress() {
    const match = /^#seed=(\d{1,10})$/.exec(location.hash);
    return match ? Number(match[1]) % 4294967296 : null;
  }

  function nextSeed() {
    return page.fixedSeed !== null ? page.fixedSeed : Math.floor(Date.now() / 1000) % 4294967296;
  }

  function closeBox() {
    drawing.show('box', false);
    page.boxOpen = false;
    resume.closeBox();
    drawing.draw(page.screen, false);
  }

  function clearScreen() {
    page.drill += 1;
    page.boxOpen = false;
    drawing.show('box', false);
    $('live').textContent = '';
  }

  // The fields ticked choose the next drill only.
  function beginDrill(numbers) {
    clearScreen();
    drawing.clearFields();
    const seed = nextSeed();
    resume.begin(seed, numbers);
    drawing.draw(page.core.start(seed, numbers));
    if (numbers) showNextQuestion();
  }

  // The drill kept for this bank, at the screen where the learner left it:
  // its rows ticked as they were and its box open unless it was closed.
  function resumeDrill(kept) {
    clearScreen();
    resume.take(kept);
    const started = page.core.start(kept.seed, kept.numbers);
    const shown = page.core.replay(kept.verbs, kept.point) || started;
    if (shown.checked) record.passed(page.drill, shown.position);
    drawing.draw(shown, !kept.boxClosed);
    drawing.rowBoxes().forEach((box, row) => { box.checked = ((kept.ticked >>> row) & 1) === 1; });
  }

  // The question on screen goes into the learner's record at its first
  // "OK", or as skipped when the drill leaves it without one.
  function recordAnswer() {
    const screen = page.screen;
    if (page.record.bankName && screen.rows.length && screen.position > 0 && !screen.ended)
      record.answer(page.drill, screen.position);
  }

  function selectedRows() {
    return drawing.rowBoxes().reduce((bits, box, index) => (box.checked ? bits | (1 << index) : bits), 0) >>> 0;
  }

  function ok() {
    if (!page.screen || page.screen.ended || page.boxOpen) return;
    assets.wakeSounds();
    const selected = selectedRows();
    resume.note(selected);
    page.screen = page.core.ok(selected);
    recordAnswer();
    drawing.draw(page.screen);
    assets.play(page.screen.sound);
    const marks = page.screen.rows.map((row, index) =>
      say(row.correct ? 'markRight' : 'markWrong', { row: index + 1 }) +
      ((selected >>> index) & 1 ? ' ' + texts.selected : ''));
    const verdict = page.screen.verdict.right ? texts.right : texts.wrong;
    $('live').textContent = (marks.length ? marks.join(texts.marksBetween) + texts.marksEnd : '') + verdict;
  }

  // "NEXT" on the start screen with fields ticked deals those fields.
  function next() {
    if (!page.screen || page.screen.ended || page.boxOpen) return;
    const fields = page.screen.position === 0 && page.bank ? drawing.chosenNumbers() : null;
    if (fields) beginDrill(fields);
    else showNextQuestion();
  }

  function showNextQuestion() {
    assets.wakeSounds();
    $('live').textContent = '';
    recordAnswer();
    // Only "NEXT" moves the core's resume point.
    const shown = page.core.next();
    resume.note(core.REPLAY_NEXT, page.core.point());
    drawing.draw(shown);
    if (!page.boxOpen && page.screen.number) drawing.focusDrill();
  }

  function end() {
    if (!page.screen || page.screen.ended || page.boxOpen) return;
    resume.note(core.REPLAY_END);
    recordAnswer();
    drawing.draw(page.core.end());
  }

  function goOn() {
    resume.note(core.REPLAY_GO_ON);
    drawing.draw(page.core.goOn());
    drawing.focusDrill();
  }

  function toggleRow(index) {
    const box = drawing.rowBoxes()[index];
    if (box && !page.screen.ended) box.checked = !box.checked;
    resume.tick(selectedRows());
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

  function listen() {
    $('ok').addEventListener('click', ok);
    $('next').addEventListener('click', next);
    $('end').addEventListener('click', end);
    $('box-ok').addEventListener('click', closeBox);
    $('rows').addEventListener('change', () => resume.tick(selectedRows()));
    $('field-list').addEventListener('change', event => drawing.chooseField(event.target));
    $('field-search').addEventListener('input', drawing.drawFieldList);
    $('go-on').addEventListener('click', goOn);
    $('again').addEventListener('click', () => beginDrill(page.screen.missed.slice()));
    $('restart').addEventListener('click', () => beginDrill(null));
    document.addEventListener('keydown', onKey);
    // Dropped onto the page, a file would take the page's place in the
    // browser, and the learner's drill with it.
    for (const type of ['dragover', 'drop']) document.addEventListener(type, event => event.preventDefault());
    // Only a new seed begins a new drill: any other address, as Back and
    // Forward give them, leaves the drill in progress where it is.
    window.addEventListener('hashchange', () => {
      page.fixedSeed = seedFromAddress();
      if (page.screen && page.fixedSeed !== null && page.fixedSeed !== page.progress.seed) beginDrill(null);
    });
  }

  // The drill that a bank opens with: the one kept for it, unless the
  // address asks for another seed.
  function openDrill(hash) {
    const kept = resume.read(hash);
    if (kept && (page.fixedSeed === null || page.fixedSeed === kept.seed)) resumeDrill(kept);
    else beginDrill(null);
  }

  Object.assign(Morivane.input, { seedFromAddress, beginDrill, openDrill, listen });
})();
