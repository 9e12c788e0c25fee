// The page's keeping of the drill in progress (web/page/resume.js), run in
// node without a page: a drill kept and read back is the drill, and what
// the page finds kept is believed only when every value is one the page
// writes; a count stored as a string never becomes a count, and a resume
// point that is not one is dropped, the drill kept.
//
// Usage: node resume_test.mjs RESUME_JS
import { readFileSync } from "node:fs";
import vm from "node:vm";

const [resumeScript] = process.argv.slice(2);
let failures = 0;
const fail = (message) => {
  console.error(message);
  failures += 1;
};

// The script's one page, with a storage of its own.
function loadResume() {
  const items = new Map();
  const localStorage = {
    getItem: (key) => (items.has(key) ? items.get(key) : null),
    setItem: (key, value) => items.set(key, String(value)),
    removeItem: (key) => items.delete(key),
  };
  const Morivane = {
    ROW_KEYS: "1234567890",
    page: { progress: { key: null, seed: 0, numbers: null, verbs: [], point: null, ticked: 0, boxClosed: false } },
    core: { REPLAY_NEXT: -1, REPLAY_END: -2, REPLAY_GO_ON: -3 },
    resume: {},
  };
  vm.runInNewContext(readFileSync(resumeScript, "utf-8"), { Morivane, window: { localStorage } });
  return { resume: Morivane.resume, page: Morivane.page, items };
}

// A drill kept by its verbs, then read back as the next page finds it,
// under its bank's hash only.
{
  const { resume, items } = loadResume();
  resume.read("00aa");
  resume.begin(7, [3, 1, 2]);
  for (const verb of [-1, 5, -1]) resume.note(verb, [verb, 4294967295 | 0]);
  resume.tick(2);
  const next = loadResume();
  for (const [key, value] of items) next.items.set(key, value);
  const back = next.resume.read("00aa");
  const wanted = { seed: 7, numbers: [3, 1, 2], verbs: [-1, 5, -1], point: [-1, -1], ticked: 2, boxClosed: false };
  if (JSON.stringify(back) !== JSON.stringify(wanted)) fail(`kept ${JSON.stringify(wanted)}, read ${JSON.stringify(back)}`);
  if (next.resume.read("00bb") !== null) fail("another bank's hash reads a drill");
}

// What a verb leaves ticked: "OK" its rows, NEXT none, End what was.
{
  const { resume, page } = loadResume();
  resume.read("01");
  resume.begin(1, null);
  const steps = [["tick", 3, 3], ["note", 6, 6], ["note", -2, 6], ["note", -1, 0]];
  for (const [verb, value, ticked] of steps) {
    resume[verb](value, null);
    if (page.progress.ticked !== ticked) fail(`after ${verb} ${value}: ticked ${page.progress.ticked}, wanted ${ticked}`);
  }
}

// Kept values that the page never writes: each reads as no drill.
const good = { seed: 31, numbers: null, verbs: [-1, 1, -1, -2, -3, -1], point: [3, -2147483648, 2147483647],
               ticked: 1, boxClosed: true };
const damaged = [
  ["a seed as a string", { ...good, seed: "31" }],
  ["a seed too large", { ...good, seed: 4294967296 }],
  ["a negative seed", { ...good, seed: -1 }],
  ["a fractional seed", { ...good, seed: 0.5 }],
  ["numbers as a string", { ...good, numbers: "1,2" }],
  ["a number 0", { ...good, numbers: [0] }],
  ["a number 1000", { ...good, numbers: [1000] }],
  ["a number as a string", { ...good, numbers: ["1"] }],
  ["1000 numbers", { ...good, numbers: Array(1000).fill(1) }],
  ["a verb as a string", { ...good, verbs: ["-1"] }],
  ["an unknown verb", { ...good, verbs: [-4] }],
  ["rows beyond the ten", { ...good, verbs: [1024] }],
  ["verbs as an object", { ...good, verbs: { length: 0 } }],
  ["ticks as a string", { ...good, ticked: "1" }],
  ["box closed as a string", { ...good, boxClosed: "true" }],
  ["no box closed", { ...good, boxClosed: undefined }],
];
{
  const { resume } = loadResume();
  if (JSON.stringify(resume.checked(good)) !== JSON.stringify(good)) fail("a drill as the page writes it is refused");
  const edges = { ...good, seed: 4294967295, numbers: [1, 999], verbs: [1023, 0] };
  if (!resume.checked(edges)) fail("the largest seed, numbers and rows are refused");
  for (const [what, kept] of damaged) {
    if (resume.checked(kept) !== null) fail(`${what}: read as a drill`);
  }
  // A point that the page never writes: the drill without it, done again
  // whole.
  const points = [["a word too large", [2147483648]], ["a word as a string", ["1"]], ["a fraction", [0.5]],
                  ["an object", { length: 0 }], ["too many words", Array(2015).fill(0)], ["none", undefined]];
  for (const [what, point] of points) {
    const read = resume.checked({ ...good, point });
    if (!read || read.point !== null || read.verbs.length !== good.verbs.length) fail(`${what}: not dropped alone`);
  }
  for (const text of ["not json", "null", "[]", "7", '"text"']) {
    const { resume: fresh, items } = loadResume();
    items.set("morivane:drill:02", text);
    if (fresh.read("02") !== null) fail(`${text}: read as a drill`);
  }
}

console.log(`resume: ${damaged.length} damaged drills, ${failures} failures`);
process.exitCode = failures ? 1 : 0;
