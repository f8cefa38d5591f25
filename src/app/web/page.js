// Runs before the program: mounts the saved game's folder over the browser's storage and reads
// it back, sends the log to the console by its level, and reads the page's address.
Module.canvas = document.getElementById('canvas');
Module.preRun = Module.preRun || [];
Module.preRun.push(() => {
    FS.mkdir('/save');
    FS.mount(IDBFS, {}, '/save');
    addRunDependency('zandrel-save');
    FS.syncfs(true, error => {
        if (error) {
            console.error('The saved game could not be read from the browser storage: ' + error);
        }
        removeRunDependency('zandrel-save');
    });
});
Module.print = line => console.log(line);
Module.printErr = line => {
    if (line.startsWith('[error]')) {
        console.error(line);
    } else if (line.startsWith('[warning]')) {
        console.warn(line);
    } else {
        console.log(line);
    }
};
Module.onAbort = what => console.error('The game stopped: ' + what);

const zandrelQuery = new URLSearchParams(location.search);
// ?seed=N plays the same game again; otherwise every visit plays its own.
Module.zandrelSeed = Number(zandrelQuery.get('seed')) || 1 + (Date.now() % 2147483646);

// ?test: hooks for the browser test, which plays through touch events and reads these.
if (zandrelQuery.has('test')) {
    window.zandrel = {
        started: false,
        // Milliseconds each frame took the page, drawing included.
        frameTimes: [],
        forms: () => JSON.parse(UTF8ToString(Module._zandrel_open_forms())),
        setAutoplay: on => Module._zandrel_set_autoplay(on ? 1 : 0),
        savedFiles: () => FS.readdir('/save'),
        // Puts text that is no saved game where the saved game is, in the browser's storage.
        spoilSavedGame: () => new Promise((done, failed) => {
            FS.writeFile('/save/settings.json', '{"Setting.User": not a saved game');
            FS.syncfs(false, error => error ? failed(error) : done());
        }),
    };
    Module.onZandrelStarted = () => { window.zandrel.started = true; };
    Module.onZandrelFrame = milliseconds => window.zandrel.frameTimes.push(milliseconds);
}
