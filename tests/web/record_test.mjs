// The page's record part (web/page/record.js) under node, without a page:
// the core's own module behind it, as the page loads it (web/page/core.js),
// and a storage that behaves as the browser's. Each answer lands in the
// stored record file once, a flag too, the drills count what the schedule
// says, a saved file merges back without counting an attempt twice, and a
// damaged record kept is moved aside rather than overwritten. Forgetting a
// bank's record drops its questions alone, until "undo" or the next change.
//
// Usage: node record_test.mjs CORE_WASM PAGE_FOLDER
import assert from "node:assert/strict";
import { readFileSync } from "node:fs";
import { test } from "node:test";
import vm from "node:vm";
import { deflateRawSync } from "node:zlib";

const [coreWasm, pageFolder] = process.argv.slice(2);

// Question 2 is refused: its counts do not fit its items.
const BANK =
  "#1,4,2 math\r\nWhich are even?\r\n2,4\r\n1,3\r\n" +
  "#2,3,1 math\r\nBroken\r\nA\r\nB\r\n" +
  "#3,2,1 logic math\r\nTrue?\r\ntrue\r\nfalse\r\n";

class Storage {
  constructor(items = {}, full = false) {
    this.items = new Map(Object.entries(items));
    this.full = full;
  }
  getItem(key) { return this.items.has(key) ? this.items.get(key) : null; }
  setItem(key, value) {
    if (this.full) throw new Error("QuotaExceededError");
    this.items.set(key, String(value));
  }
  removeItem(key) { this.items.delete(key); }
}

// A page of the two parts, over a fresh module and the storage given.
async function pageWith(storage) {
  const Morivane = {
    page: {
      core: null,
      record: { works: null, bankName: "", learner: "", answered: new Set(), damaged: null, forgotten: null },
    },
    core: {},
    record: {},
  };
  const context = vm.createContext({
    Morivane, localStorage: storage, console, TextEncoder, TextDecoder, WebAssembly, Response, ReadableStream,
    DecompressionStream, Uint8Array, Int32Array, DataView, BigInt, Date, JSON, Error, Promise, Set, Map, crypto, atob,
  });
  for (const part of ["core.js", "record.js"]) vm.runInContext(readFileSync(`${pageFolder}/${part}`, "utf8"), context);
  Morivane.page.core = await Morivane.core.loadCore(deflateRawSync(readFileSync(coreWasm)).toString("base64"));
  Morivane.page.core.take(new TextEncoder().encode(BANK));
  Morivane.page.core.bank();
  return Morivane;
}

// The items' texts of each question shown, in the record's order, the
// correct ones first.
const ITEMS = { 1: ["2", "4", "1", "3"], 3: ["true", "false"] };

// Shows question number alone and selects the rows of these items (from
// 0 in the record's order) with "OK".
function answerQuestion(Morivane, number, items) {
  const core = Morivane.page.core;
  core.start(7, [number]);
  const screen = core.next();
  let rows = 0;
  for (const item of items) rows |= 1 << screen.rows.findIndex((row) => row.text === ITEMS[number][item]);
  core.ok(rows);
}

const storedRecord = (storage) => JSON.parse(storage.getItem("morivane-record"));

test("each answer lands in the stored record once, with its items by their number in the record", async () => {
  const storage = new Storage();
  const Morivane = await pageWith(storage);
  Morivane.record.use("data.txt");
  answerQuestion(Morivane, 1, [0, 2]);
  assert.equal(Morivane.record.answer(1, 1).result, "wrong");
  assert.equal(Morivane.record.answer(1, 1), null, "a second OK at the same position is not recorded");
  // Resumed at a question answered before the page was loaded again.
  Morivane.record.passed(5, 3);
  assert.equal(Morivane.record.answer(5, 3), null, "a question answered before a reload is recorded again");
  const kept = storedRecord(storage);
  assert.equal(kept.morivane, "record");
  assert.equal(kept.bank.name, "data.txt");
  assert.equal(kept.bank.questions, 3);
  assert.equal(kept.questions.length, 1);
  assert.equal(kept.questions[0].number, 1);
  assert.deepEqual(kept.questions[0].attempts.map((a) => [a.chose, a.result]), [[[1, 3], "wrong"]]);

  // Left without "OK": skipped.
  Morivane.page.core.start(7, [3]);
  Morivane.page.core.next();
  assert.equal(Morivane.record.answer(2, 1).result, "skipped");
  assert.equal(storedRecord(storage).questions.length, 2);
});

test("the drills and the progress count what the schedule says", async () => {
  const Morivane = await pageWith(new Storage());
  Morivane.record.use("data.txt");
  answerQuestion(Morivane, 3, [1]);
  Morivane.record.answer(1, 1);
  assert.deepEqual(Morivane.record.flag(1, true), { flagged: true });
  const drills = Morivane.record.drills(false);
  assert.deepEqual(drills.weak, { count: 1, numbers: [3] });
  assert.deepEqual(drills.unanswered, { count: 1, numbers: [1] });
  assert.deepEqual(drills.flagged, { count: 1, numbers: [1] });
  assert.deepEqual(drills.everything, { count: 2, numbers: [1, 3] });
  const progress = Morivane.record.progress();
  assert.deepEqual(progress.week, { answered: 1, right: 0 });
  assert.deepEqual(progress.all, { questions: 2, seen: 1, answered: 1, right: 0 });
  assert.deepEqual(progress.fields.map((f) => [f.field, f.questions, f.seen]), [["math", 2, 1], ["logic", 1, 1]]);
  const question = Morivane.record.question(3);
  assert.equal(question.box, 1);
  assert.equal(question.weakness, 2);
  assert.equal(Morivane.record.question(1).flagged, true);
});

test("a saved file names the learner and merges back without counting an attempt twice", async () => {
  const storage = new Storage();
  const Morivane = await pageWith(storage);
  Morivane.record.use("data.txt");
  answerQuestion(Morivane, 1, [0, 1]);
  Morivane.record.answer(1, 1);
  const saved = Morivane.record.file("3-A 12");
  assert.equal(saved.name, "data-3-A 12.morivane-record.json");
  for (const [learner, name] of [["", "data.morivane-record.json"],
                                 ["Ben <O'Neil>", "data-Ben _O'Neil_.morivane-record.json"],
                                 ["1/2:a\\b", "data-1_2_a_b.morivane-record.json"]]) {
    assert.equal(Morivane.record.file(learner).name, name);
  }
  assert.equal(JSON.parse(saved.text).learner, "3-A 12");

  const other = await pageWith(new Storage());
  other.record.use("data.txt");
  const bytes = new TextEncoder().encode(saved.text);
  for (let time = 0; time < 2; ++time) {
    const told = other.record.merge(bytes);
    assert.equal(told.ok, true);
    assert.equal(told.inBank, 1);
  }
  assert.equal(other.page.record.learner, "3-A 12");
  assert.equal(other.record.progress().all.answered, 1);

  const refused = other.record.merge(new TextEncoder().encode('{"morivane": "record", "version": 2}'));
  assert.deepEqual([refused.ok, refused.fault, refused.value], [false, "unknownVersion", "2"]);
});

test("forget drops the bank's questions from the stored record, and undo brings them back until the next change", async () => {
  // Another bank's question, kept beside this bank's in the same record.
  const otherBank = {
    morivane: "record", version: 1, bank: { name: "other.txt", questions: 1 }, learner: "", saved: 0,
    questions: [{ key: "00000000000000aa", number: 1, attempts: [{ at: 1, chose: [1], result: "right" }] }],
  };
  const storage = new Storage({ "morivane-record": JSON.stringify(otherBank) });
  const Morivane = await pageWith(storage);
  Morivane.record.use("data.txt");
  answerQuestion(Morivane, 1, [0, 1]);
  Morivane.record.answer(1, 1);
  Morivane.record.flag(3, true);
  const keys = () => storedRecord(storage).questions.map((question) => question.key).sort();
  const before = keys();
  assert.equal(before.length, 3);

  assert.deepEqual(Morivane.record.forget(), { dropped: 2 });
  assert.deepEqual(keys(), ["00000000000000aa"]);
  assert.equal(Morivane.record.drills(false).unanswered.count, 2);
  assert.equal(Morivane.record.undoForget(), true);
  assert.deepEqual(keys(), before);
  assert.equal(Morivane.record.question(3).flagged, true);
  assert.equal(Morivane.record.undoForget(), false, "an undo undone is not undone again");

  Morivane.record.forget();
  Morivane.record.flag(1, true);
  assert.equal(Morivane.record.undoForget(), false, "a change after forget leaves nothing to undo");
  assert.equal(keys().length, 2, "the flag set after forget is kept, beside the other bank's question");
  assert.deepEqual(Morivane.record.forget(), { dropped: 1 });
  assert.deepEqual(Morivane.record.forget(), { dropped: 0 });
  assert.equal(Morivane.record.undoForget(), false, "nothing forgotten, nothing to undo");
});

test("a damaged record kept is moved aside, and storage switched off only stops the keeping", async () => {
  const damaged = '{"morivane": "record", "version": 1, "questions": [';
  const storage = new Storage({ "morivane-record": damaged });
  const Morivane = await pageWith(storage);
  Morivane.record.use("data.txt");
  assert.equal(Morivane.page.record.damaged.fault, "cutShort");
  assert.equal(storage.getItem("morivane-record-damaged"), damaged);
  answerQuestion(Morivane, 3, [0]);
  Morivane.record.answer(1, 1);
  assert.equal(storedRecord(storage).questions.length, 1);

  const full = await pageWith(new Storage({}, true));
  full.record.use("data.txt");
  assert.equal(full.page.record.works, false);
  answerQuestion(full, 3, [0]);
  assert.equal(full.record.answer(1, 1).result, "right");
  assert.equal(full.record.progress().all.right, 1);
});
