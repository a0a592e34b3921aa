// index.cjs: the package's entry for require(): load() imports the module
// (index.mjs) and loads it, as the ES module's load does.
'use strict';
exports.load = (settings) => import('./index.mjs').then((m) => m.load(settings));
