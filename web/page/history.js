// The learner's misses, kept in this browser under the bank's hash, so
// that two banks never mix. Nothing else is kept, and nothing leaves.
// The browser's storage is opened only once the first screen is drawn:
// the first touch of it costs a navigation some milliseconds.
(() => {
  'use strict';
  const { drawing } = Morivane;
  const history = Morivane.page.history;
  const MOST_MISSED_COUNT = 20;

  function use(hash) {
    history.key = 'morivane:' + hash;
    history.misses = {};
    history.read = true;
    if (history.works === null) {
      try {
        localStorage.setItem('morivane:probe', '1');
        localStorage.removeItem('morivane:probe');
        history.works = true;
      } catch (error) {
        history.works = false;
      }
    }
    if (!history.works) return;
    try {
      const kept = JSON.parse(localStorage.getItem(history.key) || '{}');
      if (kept && typeof kept.misses === 'object' && kept.misses) history.misses = kept.misses;
    } catch (error) {
      history.misses = {};
    }
  }

  function save() {
    if (!history.works) return;
    try {
      localStorage.setItem(history.key, JSON.stringify({ misses: history.misses }));
    } catch (error) {
      history.works = false;  // full, or switched off since
      drawing.showNotice();
    }
  }

  function count(number) {
    history.misses[number] = (history.misses[number] || 0) + 1;
    save();
  }

  function forget() {
    history.misses = {};
    if (history.works) {
      try { localStorage.removeItem(history.key); } catch (error) { /* nothing kept, nothing to forget */ }
    }
  }

  // Every question of the bank missed so far, the most missed first.
  function missed(asked) {
    return Object.keys(history.misses).map(Number).filter(n => asked.has(n) && history.misses[n] > 0)
      .sort((a, b) => history.misses[b] - history.misses[a] || a - b);
  }

  function mostMissed(asked) { return missed(asked).slice(0, MOST_MISSED_COUNT); }

  Object.assign(Morivane.history, { use, count, forget, missed, mostMissed });
})();
