// Runs the core's unit tests as the web build compiles them, a Node program;
// skips when they are not built.
import {spawnSync} from 'node:child_process';
import fs from 'node:fs';

const program = process.argv[2];
if (!program || !fs.existsSync(program)) {
    console.log(`SKIP: ${program} is not built (the web build makes it)`);
    process.exit(77);
}
const run = spawnSync(process.execPath, [program, ...process.argv.slice(3)], {stdio: 'inherit'});
if (run.error)
    console.error(`FAIL: ${run.error.message}`);
process.exit(run.status ?? 1);
