// The drill core module, loaded as the page loads it, gives the native
// session's trace byte for byte: for every bank of the table, for seeds 1 to
// 200 with the automatic script (1 to 20 for a bank of hundreds of
// questions, as in session_test.cpp), and for the learner's deal of every
// other number, web-trace's lines are replayed on the module and each screen
// it gives must be the line's. Each drill's verbs, done again at once by
// morivane_replay on a second module after the same start, as the page
// resumes a drill, must give the drill's last screen, and so must the same
// verbs taken up at the resume point that the first module gave.
//
// Usage: node same_trace_test.mjs WEB_TRACE CORE_WASM BANK_TABLE
import { spawn } from "node:child_process";
import { readFileSync } from "node:fs";
import { createInterface } from "node:readline";
import { loadCore } from "./core_module.mjs";

const [webTrace, coreWasm, bankTable] = process.argv.slice(2);
const seedsFor = (asked) => (asked > 100 ? "1..20" : "1..200");
// What wasi-libc's streams import, which web/README.md lists for the page.
const IMPORTS = ["fd_close", "fd_seek", "fd_write"];
let failures = 0;

function fail(message) {
  console.error(message);
  failures += 1;
}

const clip = (text) => (text.length > 600 ? text.slice(0, 600) + "..." : text);

// Replays one run of web-trace on a fresh module.
async function replay(bank, args) {
  const bytes = readFileSync(bank);
  const core = loadCore(coreWasm);
  const imports = core.imports.map(({ module, name }) => `${module}.${name}`).sort();
  const expectedImports = IMPORTS.map((name) => `wasi_snapshot_preview1.${name}`);
  if (imports.join() !== expectedImports.join()) fail(`the module imports ${imports.join(", ")}`);

  const child = spawn(webTrace, [bank, ...args], { stdio: ["ignore", "pipe", "inherit"] });
  const exited = new Promise((resolve) => child.on("close", resolve));
  let lineNumber = 0;
  let parted = false;
  // The drill being traced: its start, its verbs and its last screen.
  const resumer = loadCore(coreWasm);
  resumer.open(bytes);
  let drill = null;
  const resumeDrill = () => {
    if (!drill || parted) return;
    resumer.start(...drill.start);
    const got = resumer.replay(drill.verbs);
    if (got !== drill.last) fail(`${bank} ${args.join(" ")}: the drill of ${drill.start[0]} replayed in one call parts\n  replay: ${clip(got)}\n  native: ${clip(drill.last)}`);
    resumer.start(...drill.start);
    const taken = resumer.replay(drill.verbs, core.point());
    if (taken !== drill.last) fail(`${bank} ${args.join(" ")}: the drill of ${drill.start[0]} taken up at its point parts\n  resumed: ${clip(taken)}\n  native: ${clip(drill.last)}`);
  };
  for await (const line of createInterface({ input: child.stdout, crlfDelay: Infinity })) {
    lineNumber += 1;
    if (parted) continue;
    const tab = line.indexOf("\t");
    const [verb, ...words] = line.slice(0, tab).split(" ");
    const expected = line.slice(tab + 1);
    let got;
    if (verb === "bank") got = core.open(bytes);
    else if (verb === "start") {
      resumeDrill();
      const start = [Number(words[0]), words[1] === "all" ? null : words[1].split(",").map(Number)];
      drill = { start, verbs: [], last: expected };
      got = core.start(...start);
    }
    else if (verb === "ok") got = core.ok(Number(words[0]));
    else if (verb === "next") got = core.next();
    else if (verb === "end") got = core.end();
    else if (verb === "go") got = core.goOn();
    else got = `no verb ${verb}`;
    if (drill && verb !== "start" && verb !== "bank") {
      drill.verbs.push(line.slice(0, tab));
      drill.last = expected;
    }
    if (got !== expected) {
      fail(`${bank} ${args.join(" ")}: line ${lineNumber} (${line.slice(0, tab)}) parts\n  module: ${clip(got)}\n  native: ${clip(expected)}`);
      parted = true;
    }
  }
  resumeDrill();
  const status = await exited;
  if (status !== 0) fail(`${bank}: web-trace ${args.join(" ")} exited with ${status}`);
  if (lineNumber < 2) fail(`${bank}: web-trace ${args.join(" ")} traced nothing`);
}

const banks = readFileSync(bankTable, "utf-8").split("\n").filter((path) => path !== "");
if (banks.length < 50) fail(`the table holds only ${banks.length} banks`);
for (const bank of banks) {
  const asked = JSON.parse(loadCore(coreWasm).take(readFileSync(bank))).askedCount;
  await replay(bank, [seedsFor(asked)]);
  const everyOther = [];
  for (let number = asked; number >= 1; number -= 2) everyOther.push(number);
  if (everyOther.length > 0) await replay(bank, ["1..20", "auto", everyOther.join(",")]);
}
console.log(`${banks.length} banks, ${failures} failures`);
process.exitCode = failures ? 1 : 0;
