// The drill in progress, kept in this browser under the bank's hash, so
// that a reload, Back and Forward, a discarded tab or a closed browser come
// back to the same screen, and two banks never mix. What is kept is the
// drill's start (its seed and the numbers it deals from) and the learner's
// verbs since, which the core does again on resume: the rows of a question
// are shuffled by the draws of every question before it, so only the
// program's own steps lead back to them. With them goes the core's resume
// point, the state that those steps left at the last question shown, so
// that the core takes the drill up there without reading the questions
// before; a point that the core finds not to be of these verbs is passed
// over, and every verb done again. A changed file is a new bank, and its
// drill a new one.
(() => {
  'use strict';
  const { page, core } = Morivane;
  const progress = page.progress;
  const KEY_PREFIX = 'morivane:drill:';
  const SEED_LIMIT = 4294967296;
  // Far beyond a drill of 999 questions; a kept drill longer than this is
  // taken for damaged, and one that grows past it is no longer kept.
  const MAX_VERBS = 65536;
  const MAX_NUMBER = 999;
  // The point's counts and hashes, and its two lists of numbers.
  const MAX_POINT_WORDS = 16 + 2 * MAX_NUMBER;
  const INT32_LOW = -2147483648, INT32_LIMIT = 2147483648;
  const ROW_MASK_LIMIT = 1 << Morivane.ROW_KEYS.length;

  function storage() {
    try {
      return window.localStorage;
    } catch (error) {
      return null;  // switched off
    }
  }

  const isWhole = (value, low, limit) => Number.isInteger(value) && value >= low && value < limit;
  const isVerb = verb => [core.REPLAY_NEXT, core.REPLAY_END, core.REPLAY_GO_ON].includes(verb) ||
    isWhole(verb, 0, ROW_MASK_LIMIT);

  // What the page wrote, every value checked: anything else is no drill,
  // and the drill begins anew.
  function checked(kept) {
    if (!kept || typeof kept !== 'object') return null;
    const { seed, numbers, verbs, point, ticked, boxClosed } = kept;
    if (!isWhole(seed, 0, SEED_LIMIT)) return null;
    if (numbers !== null && !(Array.isArray(numbers) && numbers.length <= MAX_NUMBER &&
                               numbers.every(n => isWhole(n, 1, MAX_NUMBER + 1)))) return null;
    if (!Array.isArray(verbs) || verbs.length > MAX_VERBS || !verbs.every(isVerb)) return null;
    if (!isWhole(ticked, 0, ROW_MASK_LIMIT) || typeof boxClosed !== 'boolean') return null;
    // A page from before points kept none; its drill is done again whole.
    const pointWorks = Array.isArray(point) && point.length <= MAX_POINT_WORDS &&
      point.every(word => isWhole(word, INT32_LOW, INT32_LIMIT));
    return { seed, numbers, verbs, point: pointWorks ? point : null, ticked, boxClosed };
  }

  // The browser's first touch of its storage takes some milliseconds: made
  // while the core's module compiles, it costs the first screen nothing.
  function openStorage() {
    const stored = storage();
    try {
      if (stored) stored.getItem(KEY_PREFIX);
    } catch (error) {
      // switched off: read() finds it so
    }
  }

  // The drill kept for the bank of this hash, or null; from now on the
  // page keeps its drill there.
  function read(hash) {
    progress.key = KEY_PREFIX + hash;
    const stored = storage();
    if (!stored) return null;
    try {
      return checked(JSON.parse(stored.getItem(progress.key)));
    } catch (error) {
      return null;
    }
  }

  function save() {
    const stored = storage();
    if (!stored || !progress.key) return;
    const { seed, numbers, verbs, point, ticked, boxClosed } = progress;
    try {
      if (verbs.length > MAX_VERBS) stored.removeItem(progress.key);
      else stored.setItem(progress.key, JSON.stringify({ seed, numbers, verbs, point, ticked, boxClosed }));
    } catch (error) {
      // Full, or switched off since: the drill goes on, kept no longer.
    }
  }

  // The drill kept, as it was read: kept already.
  function take(drill) {
    Object.assign(progress, drill);
  }

  function begin(seed, numbers) {
    take({ seed, numbers: numbers ? numbers.slice() : null, verbs: [], point: null, ticked: 0, boxClosed: false });
    save();
  }

  // A verb, and the core's resume point once it is done: the one before
  // unless the verb moved it.
  function note(verb, point = progress.point) {
    progress.verbs.push(verb);
    progress.point = point;
    // The rows selected at "OK" stay ticked; a new question's are not.
    progress.ticked = verb >= 0 ? verb : verb === core.REPLAY_NEXT ? 0 : progress.ticked;
    progress.boxClosed = false;
    save();
  }

  function tick(rows) {
    progress.ticked = rows;
    save();
  }

  function closeBox() {
    progress.boxClosed = true;
    save();
  }

  Object.assign(Morivane.resume, { openStorage, read, checked, take, begin, note, tick, closeBox });
})();
