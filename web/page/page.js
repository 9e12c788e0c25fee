// The learner's drill page. Every decision of the drill (the deal, the
// shuffle, the marks, the counts, the refusals, the texts the exe shows) is
// the drill core's, compiled to WebAssembly from the exe's own code; the
// page's scripts only draw the screen the core gives and hand it the
// learner's input. They make no request of any kind.
//
// The build joins the scripts into the page's one script element, in the
// order web/tool.cmake lists them, this one first. Each keeps its own names
// inside a function of its own and shares only what it puts into Morivane,
// the page's one global name; a script takes the parts of the others from
// it when it runs, and calls into them only once the page starts, when
// every part is in place.
const Morivane = (() => {
  'use strict';
  return {
    // What the tool wrote for the script to read at once (web/drill_page.cpp).
    data: JSON.parse(document.getElementById('morivane-data').textContent),
    // The page's own texts in its language (texts.js).
    texts: null,
    // The keys that select the rows, the first row's first.
    ROW_KEYS: '1234567890',
    $: id => document.getElementById(id),
    say: (key, values = {}) => Morivane.texts[key].replace(/\{(\w+)\}/g, (_, name) => String(values[name])),
    // The page's state, all of it.
    page: {
      core: null,
      opener: null,       // the page without a bank: the opener's module, once loading
      bank: null,
      screen: null,
      fixedSeed: null,
      drill: 0,           // which drill the rows on screen belong to
      rowsOf: null,       // the drill and position whose rows are on screen
      fields: new Map(),       // the count of the bank's questions of each field
      chosenFields: new Set(), // the fields ticked, which "NEXT" deals
      pictures: new Map(),     // each picture shown so far, drawn once, by name
      pictureDrawing: null,    // the picture the band waits for
      sounds: { context: null, buffers: {}, playing: null },
      boxOpen: false,
      // The drill in progress as resume.js keeps it: its start and the
      // learner's verbs since, where the core takes it up again, the rows
      // ticked and whether its box is closed.
      progress: {
        key: null,          // where it is kept, by the bank's hash
        seed: 0,
        numbers: null,      // the numbers it deals from; null: every question
        verbs: [],          // as the core's replay takes them
        point: null,        // the core's resume point in those verbs, as words
        ticked: 0,          // the rows ticked on screen, bit r for row r
        boxClosed: false,   // the box of the last screen, closed by the learner
      },
      // The last bank that the page without a bank opened (last_bank.js).
      lastBank: {
        works: null,        // whether the browser keeps it; null: not asked yet
        opening: null,      // the database, once asked for
      },
      record: {
        works: null,        // whether the browser stores; null: not asked yet
        bankName: '',       // the bank's file name, which the record file carries
        learner: '',        // the name or number the learner gives the teacher
        answered: new Set(),  // the drills' positions already in the record
        damaged: null,      // the core's word on a record kept that it refused
        forgotten: null,    // the record's text before "forget", until undone or changed
      },
    },
    // The parts, each filled by the script of its name.
    core: {},
    assets: {},
    record: {},
    recordView: {},
    resume: {},
    lastBank: {},
    drawing: {},
    input: {},
  };
})();
