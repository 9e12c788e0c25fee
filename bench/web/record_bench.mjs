// The learner's record in the core's module, called as the page calls it
// (web/page/core.js), for scripts/bench: 999 questions and 10,000 attempts
// over two months. The choice of the next drill (the start screen's
// drills with their counts, ten questions each) and "Save my record", each
// the median and the 95th percentile of many runs, and the record file's
// size; node's engine is Chromium's. Never a test.
//
// usage: node record_bench.mjs CORE_WASM PAGE_FOLDER
// Prints a Markdown table.
import { readFileSync } from "node:fs";
import vm from "node:vm";
import { deflateRawSync } from "node:zlib";

const [coreWasm, pageFolder] = process.argv.slice(2);
const QUESTIONS = 999;
const ATTEMPTS = 10000;
const RUNS = 200;
const DAY = 24 * 60 * 60 * 1000;
const NOW = Date.UTC(2027, 2, 5, 3);
const JAPAN = 9 * 60;
const FIELDS = ["基礎理論", "アルゴリズム", "ネットワーク", "データベース", "セキュリティ", "マネジメント"];

const Morivane = { page: {}, core: {} };
const context = vm.createContext({
  Morivane, console, TextEncoder, TextDecoder, WebAssembly, Response, ReadableStream, DecompressionStream,
  Uint8Array, Int32Array, DataView, BigInt, Date, JSON, Error, Promise, crypto, atob,
});
vm.runInContext(readFileSync(`${pageFolder}/core.js`, "utf8"), context);
const core = await Morivane.core.loadCore(deflateRawSync(readFileSync(coreWasm)).toString("base64"));

let bank = "";
for (let number = 1; number <= QUESTIONS; ++number) {
  bank += `#${number},4,1 ${FIELDS[number % 6]} ${FIELDS[Math.floor(number / 6) % 6]}\r\n`;
  bank += `問題 ${number}: 次のうち正しい記述はどれか。\r\n正しい記述 ${number}\r\n誤り ア,誤り イ,誤り ウ\r\n\r\n`;
}
const encoder = new TextEncoder();
// The bank in code page 932 is not needed: the texts are read as bytes,
// and the keys are the core's.
core.take(encoder.encode(bank));
core.bank();
const keys = [];
for (let number = 1; number <= QUESTIONS; ++number) keys[number] = core.recordQuestion(number, JAPAN).key;

const questions = new Map();
for (let a = 0; a < ATTEMPTS; ++a) {
  const number = ((a * 379) % QUESTIONS) + 1;
  const result = a % 20 === 0 ? "skipped" : a % 3 === 0 ? "wrong" : "right";
  const entry = questions.get(number) || { key: keys[number], number, attempts: [] };
  entry.attempts.push({ at: NOW - 60 * DAY + a * Math.floor((60 * DAY) / ATTEMPTS), chose: result === "skipped" ? [] : [1 + (a % 4)], result });
  if (number % 13 === 0) entry.flag = { on: true, at: NOW - DAY };
  questions.set(number, entry);
}
const file = JSON.stringify({
  morivane: "record", version: 1, bank: { name: "data.txt", questions: QUESTIONS }, learner: "3-A 12", saved: NOW,
  questions: [...questions.values()],
});
const loaded = core.recordLoad(file);
if (!loaded.ok || loaded.attempts !== ATTEMPTS) throw new Error("the record does not load: " + JSON.stringify(loaded));

function timed(work) {
  const times = [];
  let last = null;
  for (let run = 0; run < RUNS; ++run) {
    const start = performance.now();
    last = work();
    times.push(performance.now() - start);
  }
  times.sort((a, b) => a - b);
  return { median: times[Math.floor(RUNS / 2)], p95: times[Math.floor(RUNS * 0.95)], last };
}

const drills = timed(() => core.recordDrills(NOW, JAPAN, 10));
const progress = timed(() => core.recordProgress(NOW, JAPAN));
const save = timed(() => core.recordSave(NOW));
const size = encoder.encode(save.last).length;
const ms = (t) => t.toFixed(2);
const met = (value, goal) => (value <= goal ? "met" : "NOT met");

console.log(`| What, 999 questions and 10,000 attempts | Median (ms) | 95th percentile (ms) | Goal | |
|---|---:|---:|---|---|
| the next drill: every drill of the start screen with its count, ten questions each | ${ms(drills.median)} | ${ms(drills.p95)} | 5 ms | ${met(drills.p95, 5)} |
| each field's progress and the week's | ${ms(progress.median)} | ${ms(progress.p95)} | none | |
| "Save my record": the record file's text | ${ms(save.median)} | ${ms(save.p95)} | 50 ms | ${met(save.p95, 50)} |
| the record file's size | ${(size / 1024).toFixed(0)} KiB | | 1 MB | ${met(size, 1000000)} |`);
