// The learner's record: every answer, skip and flag, kept in this browser
// as the record file's own text (docs/record-format.md), written to a file
// of the learner's own and merged from one. Its questions are known by
// their text and items, not by the bank's file, so one record serves every
// bank and every edit of one. The record and its schedule are the core's;
// this part keeps the text and hands the core the times. It touches no
// element of the page: tests/web/record_test.mjs runs it under node.
(() => {
  'use strict';
  const { page } = Morivane;
  const state = page.record;
  const STORAGE_KEY = 'morivane-record';
  // A record kept that the core refuses is moved here, never overwritten.
  const DAMAGED_KEY = 'morivane-record-damaged';
  const DRILL_SIZE = 10;  // "10 at a time"

  // The learner's lead on UTC, so that "today" ends at the learner's midnight.
  const zoneMinutes = () => -new Date().getTimezoneOffset();

  function stored(read) {
    if (!state.works) return null;
    try {
      return read(localStorage);
    } catch (error) {
      state.works = false;  // switched off, or full
      return null;
    }
  }

  // Takes the record kept in this browser for the bank taken, whose file
  // name the record file carries.
  function use(bankName) {
    state.bankName = bankName;
    state.damaged = null;
    if (state.works === null) {
      state.works = true;
      stored(storage => {
        storage.setItem(STORAGE_KEY + '-probe', '1');
        storage.removeItem(STORAGE_KEY + '-probe');
      });
    }
    const text = stored(storage => storage.getItem(STORAGE_KEY));
    if (typeof text === 'string') {
      const status = page.core.recordLoad(text);
      if (status.ok) {
        state.learner = status.learner;
      } else {
        state.damaged = status;
        stored(storage => storage.setItem(DAMAGED_KEY, text));
      }
    }
    page.core.recordName(state.bankName, state.learner);
  }

  function keep() {
    const text = page.core.recordSave(Date.now());
    stored(storage => storage.setItem(STORAGE_KEY, text));
  }

  // A change of the record after "forget" leaves nothing to undo.
  function change() {
    state.forgotten = null;
    keep();
  }

  // The question on screen, at its first "OK" or when it is left without
  // one: once for each position of each drill.
  function answer(drill, position) {
    const id = drill + ':' + position;
    if (state.answered.has(id)) return null;
    state.answered.add(id);
    const told = page.core.recordAnswer(Date.now());
    if (told.recorded) change();
    return told;
  }

  // A position answered before the page was loaded again, whose drill
  // resumes there.
  function passed(drill, position) { state.answered.add(drill + ':' + position); }

  function flag(number, on) {
    const told = page.core.recordFlag(number, on, Date.now());
    change();
    return told;
  }

  // "Forget this bank's record": its questions' entries go, those of other
  // banks stay. The record as it was is held, in its own text, for "undo"
  // until the page is left or the record changes again.
  function forget() {
    const before = page.core.recordSave(Date.now());
    const told = page.core.recordForget();
    keep();
    state.forgotten = told.dropped ? before : null;
    return told;
  }

  function undoForget() {
    if (!state.forgotten) return false;
    page.core.recordLoad(state.forgotten);
    change();
    return true;
  }

  const question = number => page.core.recordQuestion(number, zoneMinutes());
  // Each drill of the start screen with its count, ten numbers each or all.
  const drills = all => page.core.recordDrills(Date.now(), zoneMinutes(), all ? 0 : DRILL_SIZE);
  const progress = () => page.core.recordProgress(Date.now(), zoneMinutes());

  // "Save my record": the file's name and text, with the name or number
  // that the learner gives the teacher.
  function file(learner) {
    state.learner = learner;
    page.core.recordName(state.bankName, learner);
    keep();
    // The learner's name in the file's name too, so that a class's files
    // handed in to one folder neither replace nor hide one another; a
    // letter that Windows refuses in a file name goes as '_'.
    const base = state.bankName.replace(/\.[^.]*$/, '') || 'record';
    const who = learner.replace(/[\\/:*?"<>|\x00-\x1f]/g, '_');
    return { name: base + (who ? '-' + who : '') + '.morivane-record.json', text: page.core.recordSave(Date.now()) };
  }

  // "Load a record": a record file's bytes merged into the one kept.
  function merge(bytes) {
    const told = page.core.recordMerge(bytes);
    if (told.ok) {
      if (!state.learner) state.learner = told.learner;
      change();
    }
    return told;
  }

  Object.assign(Morivane.record, { use, answer, passed, flag, forget, undoForget, question, drills, progress, file, merge, DRILL_SIZE });
})();
