// sobrel_module.mjs: the web page's module loader (emscripten's, for the
// browser and for node) as an ES module: this head gives it, in node, the
// require and __dirname of CommonJS that it reads its files with; the
// loader follows, and its factory is the module's default export.
const node = typeof process === 'object' && typeof process.versions === 'object' &&
             typeof process.versions.node === 'string';
const require = node ? (await import('node:module')).createRequire(import.meta.url) : undefined;
const __dirname = node ? require('node:path').dirname(require('node:url').fileURLToPath(import.meta.url)) : '';
