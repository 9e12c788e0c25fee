// The drill core's module, unpacked and instantiated, behind the functions
// the page calls, and the opener's of the page without a bank; and the
// unpacking of every binary the page carries.
(() => {
  'use strict';

  // The browser's own decoder where it has one: a loop over atob's
  // characters takes milliseconds for the core's module alone.
  function bytesOfBase64(text) {
    if (Uint8Array.fromBase64) return Uint8Array.fromBase64(text);
    const binary = atob(text);
    const bytes = new Uint8Array(binary.length);
    for (let i = 0; i < binary.length; ++i) bytes[i] = binary.charCodeAt(i);
    return bytes;
  }

  // Every binary of the page is deflated, then written in base64. The
  // stream is made here rather than of a Blob, whose bytes would make a
  // round trip through the browser's own process first.
  function inflated(text) {
    const bytes = bytesOfBase64(text);
    return new ReadableStream({
      start(controller) {
        controller.enqueue(bytes);
        controller.close();
      },
    }).pipeThrough(new DecompressionStream('deflate-raw'));
  }

  function inflate(text) {
    return new Response(inflated(text)).arrayBuffer();
  }

  // What is larger than the page reads: refused before it is whole.
  class TooLarge extends Error {}
  // Bytes for which the core has no memory.
  class NoRoom extends Error {}

  // The bytes unpacked, up to the limit: a few hundred kilobytes of base64
  // may unpack to gigabytes, and the tab would hang for as long as they take.
  async function inflateWithin(text, limit) {
    const reader = inflated(text).getReader();
    const chunks = [];
    let size = 0;
    for (;;) {
      const { done, value } = await reader.read();
      if (done) break;
      size += value.length;
      if (size > limit) {
        reader.cancel();
        throw new TooLarge('over ' + limit + ' bytes');
      }
      chunks.push(value);
    }
    const bytes = new Uint8Array(size);
    let at = 0;
    for (const chunk of chunks) {
      bytes.set(chunk, at);
      at += chunk.length;
    }
    return bytes;
  }

  // A module is compiled as it is unpacked, where the browser can.
  function compileModule(text) {
    if (WebAssembly.compileStreaming)
      return WebAssembly.compileStreaming(new Response(inflated(text), { headers: { 'Content-Type': 'application/wasm' } }));
    return inflate(text).then(bytes => WebAssembly.compile(bytes));
  }

  // The core asks its system for little; each function it imports gets an
  // answer, most of them "not supported".
  const WASI_NOT_SUPPORTED = 52;
  function systemFunction(module, name, memory) {
    if (module !== 'wasi_snapshot_preview1') return () => { throw new Error(module + '.' + name); };
    const view = () => new DataView(memory().buffer);
    switch (name) {
      case 'proc_exit': return code => { throw new Error('exit ' + code); };
      case 'args_sizes_get': case 'environ_sizes_get':
        return (count, size) => { view().setUint32(count, 0, true); view().setUint32(size, 0, true); return 0; };
      case 'args_get': case 'environ_get': return () => 0;
      case 'clock_time_get':
        return (id, precision, time) => { view().setBigUint64(time, BigInt(Date.now()) * 1000000n, true); return 0; };
      case 'random_get':
        return (buffer, length) => {
          for (let at = 0; at < length; at += 65536)
            crypto.getRandomValues(new Uint8Array(memory().buffer, buffer + at, Math.min(65536, length - at)));
          return 0;
        };
      case 'fd_write':
        return (fd, vectors, vectorCount, written) => {
          let total = 0, text = '';
          for (let k = 0; k < vectorCount; ++k) {
            const base = view().getUint32(vectors + 8 * k, true), length = view().getUint32(vectors + 8 * k + 4, true);
            text += new TextDecoder().decode(new Uint8Array(memory().buffer, base, length));
            total += length;
          }
          console.log(text);
          view().setUint32(written, total, true);
          return 0;
        };
      default: return () => WASI_NOT_SUPPORTED;
    }
  }

  // A module instantiated, its start run: its exports.
  async function instantiate(compiling) {
    const module = await compiling;
    let exports = null;
    const memory = () => exports.memory;
    const imports = {};
    for (const entry of WebAssembly.Module.imports(module)) {
      if (entry.kind !== 'function') continue;
      (imports[entry.module] = imports[entry.module] || {})[entry.name] = systemFunction(entry.module, entry.name, memory);
    }
    // At once: the module is compiled, and a promise would wait a turn.
    exports = new WebAssembly.Instance(module, imports).exports;
    if (exports._initialize) exports._initialize();
    return exports;
  }

  // The text that a module wrote, of the length it tells, and its JSON.
  const decoder = new TextDecoder();
  function textOf(exports, pointer) {
    if (!pointer) throw new NoRoom('no memory for the result');
    return decoder.decode(new Uint8Array(exports.memory.buffer, pointer, exports.morivane_result_length()));
  }

  function resultOf(exports, pointer) {
    return JSON.parse(textOf(exports, pointer));
  }

  // Bytes into a module's input buffer: a module without memory for them
  // gives null, and they are never written at address 0, over its own data.
  function giveTo(exports, bytes) {
    const pointer = exports.morivane_input(bytes.length);
    if (!pointer) throw new NoRoom('no memory for ' + bytes.length + ' bytes');
    new Uint8Array(exports.memory.buffer, pointer, bytes.length).set(bytes);
    return pointer;
  }

  class Core {
    static async load(compiling) {
      return new Core(await instantiate(compiling));
    }
    constructor(exports) {
      this.exports = exports;
    }
    result(pointer) { return resultOf(this.exports, pointer); }
    give(bytes) { return giveTo(this.exports, bytes); }
    // The bank's hash and count: its first question is read when it is
    // shown, the rest of the bank by bank().
    take(bytes) {
      this.give(bytes);
      return this.result(this.exports.morivane_take(bytes.length));
    }
    bank() { return this.result(this.exports.morivane_bank()); }
    start(seed, numbers) {
      if (!numbers) return this.result(this.exports.morivane_start(seed, 0, -1));
      // The input buffer serves: the core has read the bank's bytes already.
      const list = new Int32Array(numbers);
      const pointer = this.give(new Uint8Array(list.buffer));
      return this.result(this.exports.morivane_start(seed, pointer, list.length));
    }
    // The verbs of a drill since its start, done again: REPLAY_NEXT,
    // REPLAY_END, REPLAY_GO_ON or the rows selected at "OK"; from the resume
    // point kept with them, when it holds, without the questions before it.
    // Gives the last screen.
    replay(verbs, point) {
      if (!verbs.length) return null;
      const words = new Int32Array(verbs.length + (point ? point.length : 0));
      words.set(verbs);
      if (point) words.set(point, verbs.length);
      const pointer = this.give(new Uint8Array(words.buffer));
      return this.result(this.exports.morivane_replay(pointer, verbs.length, point ? point.length : 0));
    }
    // The drill's resume point, as words to keep with its verbs.
    point() { return this.result(this.exports.morivane_resume_point()); }
    ok(selectedRows) { return this.result(this.exports.morivane_ok(selectedRows)); }
    next() { return this.result(this.exports.morivane_next()); }
    end() { return this.result(this.exports.morivane_end()); }
    goOn() { return this.result(this.exports.morivane_go_on()); }
    // The learner's record over the bank taken (web/README.md). Its texts
    // go in and come out as UTF-8.
    text(pointer) { return textOf(this.exports, pointer); }
    recordLoad(text) {
      const bytes = new TextEncoder().encode(text);
      this.give(bytes);
      return this.result(this.exports.morivane_record_load(bytes.length));
    }
    recordMerge(bytes) {
      this.give(bytes);
      return this.result(this.exports.morivane_record_merge(bytes.length));
    }
    recordAnswer(at) { return this.result(this.exports.morivane_record_answer(at)); }
    recordFlag(number, on, at) { return this.result(this.exports.morivane_record_flag(number, on ? 1 : 0, at)); }
    recordForget() { return this.result(this.exports.morivane_record_forget()); }
    recordName(bankName, learner) {
      const encoder = new TextEncoder();
      const bank = encoder.encode(bankName), name = encoder.encode(learner);
      const both = new Uint8Array(bank.length + name.length);
      both.set(bank);
      both.set(name, bank.length);
      this.give(both);
      this.exports.morivane_record_name(bank.length, name.length);
    }
    recordSave(at) { return this.text(this.exports.morivane_record_save(at)); }
    recordDrills(now, zoneMinutes, size) { return this.result(this.exports.morivane_record_drills(now, zoneMinutes, size)); }
    recordProgress(now, zoneMinutes) { return this.result(this.exports.morivane_record_progress(now, zoneMinutes)); }
    recordQuestion(number, zoneMinutes) { return this.result(this.exports.morivane_record_question(number, zoneMinutes)); }
  }

  // The core from its packed module; throws at once where the browser
  // cannot even begin to unpack it.
  function loadCore(text) {
    return Core.load(compileModule(text));
  }

  // The second module of the page without a bank (web/opener_exports.cpp):
  // what a file that the learner opened is, and its bytes as the drill
  // reads them, into Shift-JIS when it is in UTF-8 or UTF-16.
  class Opener {
    constructor(exports) {
      this.exports = exports;
    }
    judge(bytes) {
      giveTo(this.exports, bytes);
      const file = resultOf(this.exports, this.exports.morivane_judge(bytes.length));
      const converted = this.exports.morivane_bank_bytes();
      const bank = converted
        ? new Uint8Array(this.exports.memory.buffer, converted, this.exports.morivane_bank_size()).slice() : bytes;
      return { file, bank };
    }
  }

  async function loadOpener(text) {
    return new Opener(await instantiate(compileModule(text)));
  }

  // The verbs as web/core_exports.cpp's morivane_replay reads them.
  const REPLAY_NEXT = -1, REPLAY_END = -2, REPLAY_GO_ON = -3;

  Object.assign(Morivane.core, { inflate, inflateWithin, TooLarge, NoRoom, loadCore, loadOpener, REPLAY_NEXT, REPLAY_END, REPLAY_GO_ON });
})();
