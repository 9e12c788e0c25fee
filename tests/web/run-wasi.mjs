// Runs a WebAssembly command module of the wasm build under node's WASI, as
// the build's emulator: node run-wasi.mjs PROGRAM.wasm [ARGUMENT...]. The
// program sees the whole file system, the environment and the working
// folder (as PWD, which tests/support/wasi_working_folder.cpp enters), and
// its exit code is node's.
import { readFile } from "node:fs/promises";
import { WASI } from "node:wasi";
import process from "node:process";

const [program, ...args] = process.argv.slice(2);
const wasi = new WASI({
  version: "preview1",
  args: [program, ...args],
  env: { ...process.env, PWD: process.cwd() },
  preopens: { "/": "/" },
  returnOnExit: true,
});
const module = await WebAssembly.compile(await readFile(program));
const instance = await WebAssembly.instantiate(module, wasi.getImportObject());
process.exitCode = wasi.start(instance);
