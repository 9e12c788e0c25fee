// The drill core module (morivane-core.wasm) as the page loads it: every
// import that the module declares gets a stub, _initialize runs once, and
// each call gives the JSON text that the core wrote.
import { readFileSync } from "node:fs";

export function loadCore(path) {
  const module = new WebAssembly.Module(readFileSync(path));
  let memory = null;
  const stubs = {};
  for (const { module: from, name, kind } of WebAssembly.Module.imports(module)) {
    if (kind !== "function") throw new Error(`unexpected import ${from}.${name}`);
    stubs[from] ??= {};
    stubs[from][name] = () => {
      throw new Error(`the core called ${from}.${name}`);
    };
  }
  const { exports } = new WebAssembly.Instance(module, stubs);
  memory = exports.memory;
  exports._initialize();

  const decoder = new TextDecoder("utf-8", { fatal: true });
  const text = (pointer) =>
    decoder.decode(new Uint8Array(memory.buffer, pointer, exports.morivane_result_length()));
  return {
    imports: WebAssembly.Module.imports(module),
    open(bytes) {
      const buffer = exports.morivane_input(bytes.length);
      new Uint8Array(memory.buffer, buffer, bytes.length).set(bytes);
      return text(exports.morivane_open(bytes.length));
    },
    take(bytes) {
      const buffer = exports.morivane_input(bytes.length);
      new Uint8Array(memory.buffer, buffer, bytes.length).set(bytes);
      return text(exports.morivane_take(bytes.length));
    },
    start(seed, numbers) {
      if (numbers === null) return text(exports.morivane_start(seed, 0, -1));
      const buffer = exports.morivane_input(4 * numbers.length);
      new Int32Array(memory.buffer, buffer, numbers.length).set(numbers);
      return text(exports.morivane_start(seed, buffer, numbers.length));
    },
    ok: (rows) => text(exports.morivane_ok(rows >>> 0)),
    next: () => text(exports.morivane_next()),
    end: () => text(exports.morivane_end()),
    // Verbs as web-trace spells them: "ok MASK", "next", "end", "go"; the
    // words of a resume point after them, if any.
    replay(verbs, point = []) {
      const codes = verbs.map((verb) => ({ next: -1, end: -2, go: -3 })[verb] ?? Number(verb.slice(3)));
      const buffer = exports.morivane_input(4 * (codes.length + point.length));
      new Int32Array(memory.buffer, buffer, codes.length + point.length).set([...codes, ...point]);
      return text(exports.morivane_replay(buffer, codes.length, point.length));
    },
    point: () => JSON.parse(text(exports.morivane_resume_point())),
    goOn: () => text(exports.morivane_go_on()),
  };
}
