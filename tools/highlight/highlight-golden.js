#!/usr/bin/env node
// Writes what node's highlight.js, as published and unpatched, makes of each
// sample: the reference that the program's patched pack must reproduce
// exactly in its own script engine. Each sample file is named after its
// language ("ruby.txt").
//
// usage: highlight-golden.js HIGHLIGHT_JS_LIB_FOLDER SAMPLES_FOLDER OUTPUT_JSON
'use strict';

const fs = require('fs');
const path = require('path');

if (process.argv.length !== 5) {
  process.stderr.write('usage: highlight-golden.js HIGHLIGHT_JS_LIB_FOLDER SAMPLES_FOLDER OUTPUT_JSON\n');
  process.exit(1);
}
const [libFolder, samplesFolder, outputFile] = process.argv.slice(2);
const hljs = require(path.resolve(libFolder, 'index.js'));

const golden = {};
for (const file of fs.readdirSync(samplesFolder).filter((name) => name.endsWith('.txt')).sort()) {
  const language = file.slice(0, -4);
  if (!hljs.getLanguage(language)) {
    process.stderr.write(`highlight-golden: no grammar for the sample ${file}\n`);
    process.exit(1);
  }
  const code = fs.readFileSync(path.join(samplesFolder, file), 'utf8');
  golden[language] = hljs.highlight(code, { language }).value;
}
fs.mkdirSync(path.dirname(outputFile), { recursive: true });
fs.writeFileSync(outputFile, JSON.stringify(golden, null, 1) + '\n');
