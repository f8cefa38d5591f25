// Plays the web page in Debian's Chromium, driven through its DevTools protocol, with real touch
// events: the home form, a run started, steered, held and released by a finger, the battle,
// a level finished, and the progress and gold found again after a reload; leaving the tab
// pauses, and a broken stored record is set aside. The second level is played on a screen of
// two device pixels per CSS pixel, where the page draws a larger picture and taps must land as
// before. Fails on any console error. Writes screenshots and ends with the page's own frame
// times over each running level.
//
//   node tests/web/play.test.mjs [PAGE_DIR] [SCREENSHOT_DIR]
import { createServer } from 'node:http';
import { mkdirSync, readFileSync, existsSync } from 'node:fs';
import { dirname, extname, join, resolve, normalize, sep } from 'node:path';
import { fileURLToPath } from 'node:url';
import puppeteer from 'puppeteer-core';

const root = resolve(dirname(fileURLToPath(import.meta.url)), '../..');
const pageDir = resolve(process.argv[2] ?? join(root, 'build/web'));
const shotDir = resolve(process.argv[3] ?? join(root, 'build/web-test'));
const chromium = process.env.CHROMIUM ?? '/usr/bin/chromium';
// The game's portrait picture; the page is opened at exactly that size.
const Picture = { width: 720, height: 1280 };
// Generous: a level takes about half a minute of game time, a little more on a slow machine.
const LevelSeconds = 150;

function fail(message) {
    throw new Error(message);
}

// Serves the page's folder, as any static web server would.
function serve(dir) {
    const types = {
        '.html': 'text/html', '.js': 'text/javascript', '.wasm': 'application/wasm',
        '.data': 'application/octet-stream',
    };
    const server = createServer((request, response) => {
        const path = normalize(join(dir, decodeURIComponent(new URL(request.url, 'http://x').pathname)));
        const file = path.endsWith(sep) ? join(path, 'index.html') : path;
        if (!file.startsWith(dir) || !existsSync(file)) {
            response.writeHead(404).end();
            return;
        }
        response.writeHead(200, { 'Content-Type': types[extname(file)] ?? 'application/octet-stream' });
        response.end(readFileSync(file));
    });
    return new Promise(done => server.listen(0, '127.0.0.1', () => done(server)));
}

function percentile(sorted, share) {
    return sorted[Math.min(sorted.length - 1, Math.floor(share * sorted.length))];
}

const sleep = seconds => new Promise(done => setTimeout(done, seconds * 1000));

async function main() {
    if (!existsSync(join(pageDir, 'index.html'))) {
        fail(`no page in ${pageDir}; build it with scripts/web.sh`);
    }
    mkdirSync(shotDir, { recursive: true });
    const server = await serve(pageDir);
    const url = `http://127.0.0.1:${server.address().port}/?test&seed=1`;
    const browser = await puppeteer.launch({
        executablePath: chromium,
        headless: true,
        args: ['--no-sandbox'],
    });
    const errors = [];
    try {
        const page = await browser.newPage();
        page.on('console', message => {
            if (message.type() === 'error') {
                errors.push(message.text());
            }
        });
        page.on('pageerror', error => errors.push(String(error)));
        const screen = { ...Picture, hasTouch: true, isMobile: true };
        await page.setViewport({ ...screen, deviceScaleFactor: 1 });

        const forms = () => page.evaluate(() => window.zandrel.forms());
        const form = async name => (await forms()).find(f => f.form === name);
        // The level title over the waiting level ("Level 2").
        const levelShown = async () =>
            (await forms()).flatMap(f => f.texts).find(text => /^Level \d+$/.test(text));
        const waitFor = async (what, test, seconds) => {
            const end = Date.now() + seconds * 1000;
            for (;;) {
                const found = await test();
                if (found) {
                    return found;
                }
                if (Date.now() > end) {
                    fail(`${what} did not happen within ${seconds} s; open forms: ` +
                         JSON.stringify((await forms()).map(f => f.form)));
                }
                if (errors.length > 0) {
                    fail(`the console showed an error: ${errors[0]}`);
                }
                await sleep(0.1);
            }
        };
        // A point of the picture as a point of the page: the canvas shows the picture whole,
        // centred, scaled to fit.
        const onPage = async (x, y) => {
            const box = await page.evaluate(() => {
                const r = document.getElementById('canvas').getBoundingClientRect();
                return { left: r.left, top: r.top, width: r.width, height: r.height };
            });
            const scale = Math.min(box.width / Picture.width, box.height / Picture.height);
            return {
                x: box.left + (box.width - Picture.width * scale) / 2 + x * scale,
                y: box.top + (box.height - Picture.height * scale) / 2 + y * scale,
            };
        };
        const tap = async button => {
            const at = await onPage(button.x, button.y);
            await page.touchscreen.tap(at.x, at.y);
        };
        const button = (shown, name) =>
            shown?.buttons.find(b => b.name === name) ?? fail(`no ${name} on ${shown?.form}`);
        const started = () => page.waitForFunction(() => window.zandrel?.started, { timeout: 60000 });
        const flushed = () => page.waitForFunction(() => !window.Module.zandrelFlushing, { timeout: 10000 });
        const shot = name => page.screenshot({ path: join(shotDir, `${name}.png`) });
        // The pixels the canvas holds, which the page draws the picture with.
        const store = () => page.evaluate(() => {
            const canvas = document.getElementById('canvas');
            return { width: canvas.width, height: canvas.height };
        });
        // A finger on the track starts the run; the game's autoplay finger plays it to the end.
        const playToTheEnd = async () => {
            await page.evaluate(() => window.zandrel.setAutoplay(true));
            const ended = await waitFor('the end of the level',
                async () => (await form('SuccessForm')) ?? (await form('FailForm')), LevelSeconds);
            const times = await page.evaluate(() => window.zandrel.frameTimes.slice());
            await page.evaluate(() => window.zandrel.setAutoplay(false));
            if (ended.form !== 'SuccessForm') {
                fail(`the level was lost (${ended.form})`);
            }
            return times;
        };
        // Its button shows after a moment, once the interstitial advert stand-in is gone.
        const successButton = () => waitFor('the success form\'s button',
            async () => (await form('SuccessForm'))?.buttons.some(b => b.name === 'nextBtn') &&
                        form('SuccessForm'), 10);

        // A first visit: the home form, with the privacy guide over it.
        await page.goto(url, { waitUntil: 'load' });
        await started();
        const home = await waitFor('the home form', () => form('HomeForm'), 30);
        if ((await levelShown()) !== 'Level 1') {
            fail(`a new game shows ${await levelShown()}, not level 1`);
        }
        await shot('home');
        if (home.texts.includes('Privacy Guide')) {
            await tap(button(home, 'Agree'));
            await waitFor('the privacy guide to close',
                async () => !(await form('HomeForm'))?.texts.includes('Privacy Guide'), 10);
        }

        // The run: a finger on the track starts it, drags to steer, holds still for the solid
        // body, lifts to burst into bubbles.
        await page.evaluate(() => { window.zandrel.frameTimes.length = 0; });
        let at = await onPage(360, 1000);
        await page.touchscreen.touchStart(at.x, at.y);
        await waitFor('the run to start (home form closed)', async () => !(await form('HomeForm')), 5);
        for (const x of [320, 260, 220, 260, 360, 460, 500, 420, 360]) {
            at = await onPage(x, 1000);
            await page.touchscreen.touchMove(at.x, at.y);
            await sleep(0.12);
        }
        await shot('steering');
        await sleep(1.0);
        await page.touchscreen.touchEnd();
        await sleep(0.5);
        await shot('released');
        if (!(await form('GameForm'))) {
            fail('the game form is not shown during the run');
        }
        // The page makes sound: its audio runs and the run's music and sounds are queued.
        // (Headless Chromium lets a page play before any touch, so the wait for the first
        // touch that phones impose is not seen here.)
        const sound = await page.evaluate(() => {
            const audio = window.Module.zandrelAudio;
            return audio && { state: audio.context.state, queued: audio.next };
        });
        if (!sound || sound.state !== 'running' || !(sound.queued > 0)) {
            fail(`no sound plays after the first touch: ${JSON.stringify(sound)}`);
        }

        // The rest of the level by the game's own autoplay finger.
        await page.evaluate(() => window.zandrel.setAutoplay(true));
        await waitFor('the battle', () => form('BattleForm'), LevelSeconds);
        await sleep(1);
        await shot('battle');
        const times = await playToTheEnd();
        const success = await successButton();
        await sleep(2);
        await shot('success');
        await tap(button(success, 'nextBtn'));
        const next = await waitFor('the home form of level 2',
            async () => (await levelShown()) === 'Level 2' && form('HomeForm'), 20);
        await flushed();
        const gold = next.texts[0];
        if (!(Number(gold) > 0)) {
            fail(`no gold after a won level: ${JSON.stringify(next.texts)}`);
        }

        // A reload finds the progress and the gold in the browser's storage.
        await page.reload({ waitUntil: 'load' });
        await started();
        const again = await waitFor('the home form after the reload', () => form('HomeForm'), 30);
        const level = await levelShown();
        if (level !== 'Level 2' || again.texts[0] !== gold) {
            fail(`after the reload the game shows ${level} and ${again.texts[0]} gold; ` +
                 `expected Level 2 and ${gold} gold`);
        }
        await shot('reloaded');
        if ((await store()).width !== Picture.width) {
            fail(`the canvas holds ${JSON.stringify(await store())} pixels on a screen of one ` +
                 `device pixel per CSS pixel, not the game's own ${Picture.width}x${Picture.height}`);
        }

        // A dense screen: the page draws a larger picture, and the second level is played on it
        // through the same points of the page.
        await page.setViewport({ ...screen, deviceScaleFactor: 2 });
        const dense = await waitFor('a larger picture on the dense screen', async () => {
            const size = await store();
            return size.width > Picture.width && size.height > Picture.height && size;
        }, 5);
        await page.evaluate(() => { window.zandrel.frameTimes.length = 0; });
        at = await onPage(360, 1000);
        await page.touchscreen.touchStart(at.x, at.y);
        await waitFor('the dense screen\'s run to start', async () => !(await form('HomeForm')), 5);
        await page.touchscreen.touchEnd();
        await sleep(2);
        await shot('dense-running');
        const denseTimes = await playToTheEnd();
        await tap(button(await successButton(), 'nextBtn'));
        await waitFor('the home form of level 3 after a tap on the dense screen',
            async () => (await levelShown()) === 'Level 3' && form('HomeForm'), 20);
        await shot('dense-level-3');
        await page.setViewport({ ...screen, deviceScaleFactor: 1 });

        // Leaving the tab pauses the game; a tap plays on.
        const framesPlayed = () => page.evaluate(() => window.zandrel.frameTimes.length);
        await page.evaluate(() => {
            Object.defineProperty(document, 'hidden', { value: true, configurable: true });
            document.dispatchEvent(new Event('visibilitychange'));
        });
        await sleep(0.3);
        const pausedAt = await framesPlayed();
        await sleep(1);
        if ((await framesPlayed()) !== pausedAt) {
            fail('the game played on after the tab was left');
        }
        await shot('paused');
        await page.evaluate(() => {
            Object.defineProperty(document, 'hidden', { value: false, configurable: true });
            document.dispatchEvent(new Event('visibilitychange'));
        });
        at = await onPage(360, 640);
        await page.touchscreen.tap(at.x, at.y);
        await waitFor('the game to play on after a tap',
            async () => (await framesPlayed()) > pausedAt + 10, 5);

        // A stored record that cannot be read is set aside, and the game starts anew.
        await page.evaluate(() => window.zandrel.spoilSavedGame());
        await page.reload({ waitUntil: 'load' });
        await started();
        await waitFor('the home form of a new game',
            async () => (await levelShown()) === 'Level 1' && form('HomeForm'), 30);
        const files = await page.evaluate(() => window.zandrel.savedFiles());
        if (!files.some(name => name.startsWith('settings.json.corrupt-'))) {
            fail(`the broken record was not set aside: ${JSON.stringify(files)}`);
        }
        if (errors.length > 0) {
            fail(`the console showed an error: ${errors[0]}`);
        }

        console.log(`played level 1 in the browser: won, ${gold} gold kept over a reload; ` +
                    `level 2 won on a dense screen; screenshots in ${shotDir}`);
        const report = (frames, size) => {
            const sorted = frames.slice().sort((a, b) => a - b);
            console.log(`web frame ms: p50 ${percentile(sorted, 0.5).toFixed(1)} ` +
                        `p99 ${percentile(sorted, 0.99).toFixed(1)} (${sorted.length} frames, ` +
                        `${size.width}x${size.height})`);
        };
        // The game's own picture size last: its line is the figure the page is judged by.
        report(denseTimes, dense);
        report(times, Picture);
    } finally {
        await browser.close();
        server.close();
    }
}

main().catch(error => {
    console.error(`web test failed: ${error.message}`);
    process.exit(1);
});
