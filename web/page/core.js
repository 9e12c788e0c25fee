// The drill core's module, unpacked and instantiated, behind the functions
// the page calls; and the unpacking of every binary the page carries.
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

  // The core's module is compiled as it is unpacked, where the browser can.
  function compileCore(text) {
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

  class Core {
    static async load(compiling) {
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
      return new Core(exports);
    }
    constructor(exports) {
      this.exports = exports;
      this.decoder = new TextDecoder();
    }
    result(pointer) {
      const bytes = new Uint8Array(this.exports.memory.buffer, pointer, this.exports.morivane_result_length());
      return JSON.parse(this.decoder.decode(bytes));
    }
    give(bytes) {
      const pointer = this.exports.morivane_input(bytes.length);
      new Uint8Array(this.exports.memory.buffer, pointer, bytes.length).set(bytes);
      return pointer;
    }
    // The bank's count: its first question is read when it is shown, the
    // rest of the bank by bank().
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
    ok(selectedRows) { return this.result(this.exports.morivane_ok(selectedRows)); }
    next() { return this.result(this.exports.morivane_next()); }
    end() { return this.result(this.exports.morivane_end()); }
    goOn() { return this.result(this.exports.morivane_go_on()); }
    // The learner's record over the bank taken (web/README.md). Its texts
    // go in and come out as UTF-8.
    text(pointer) {
      return this.decoder.decode(new Uint8Array(this.exports.memory.buffer, pointer, this.exports.morivane_result_length()));
    }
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
    return Core.load(compileCore(text));
  }

  Object.assign(Morivane.core, { inflate, loadCore });
})();
