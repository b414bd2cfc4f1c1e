// The unpacked web site archive, served on 127.0.0.1 and opened in headless
// Chromium: the page starts the emulator, runs a script and gives the same
// widget tree as the Linux build's for the same start and script.
// usage: node web_site_check.js SITE_DIR LINUX_TREE_FILE QUERY SCRIPT
'use strict';
const fs = require('node:fs');
const path = require('node:path');
const { Browser } = require('../web/Browser.js');
const { serve } = require('../../web/serve.js');

async function main() {
  const [site, treeFile, query, script] = process.argv.slice(2);
  const server = await serve(site);
  const browser = await Browser.launch();
  try {
    const page = await browser.newPage();
    await page.goto(`${server.url}index.html?${query}&paused=1`);
    await page.evaluate('qrt9.ready');
    await page.evaluate(`qrt9.run(${JSON.stringify(script)})`);
    const tree = await page.evaluate('qrt9.tree()');
    const linux = fs.readFileSync(treeFile, 'utf8');
    if (!linux.length) throw new Error('the Linux build dumped no tree');
    if (tree !== linux) {
      fs.writeFileSync(path.join(path.dirname(treeFile), 'page-tree.txt'), tree);
      throw new Error(`the page's tree differs from the Linux build's (${tree.length} and ${linux.length} bytes)`);
    }
  } finally {
    await browser.close();
    server.close();
  }
}

main().then(() => process.exit(0), (e) => {
  console.error(`web site: ${e.message}`);
  process.exit(1);
});
