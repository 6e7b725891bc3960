// The page's own screens, beside the picture: the best scores with names
// (a name asked for after a game that enters them), the games kept in the
// browser (each run's recording: watched, downloaded, deleted), the options
// (volume and the assists) and the stage sets played from a file or a link.
// The game is paused under them as when the page loses the keyboard; what
// they change reaches the game as the handheld's presses or before a run
// starts, so every recording stays exact.
(function () {
  var SCORES_KEY = 'tessaroll.scores';
  var NAME_KEY = 'tessaroll.name';
  var OPTIONS_KEY = 'tessaroll.options';
  var SCORES_KEPT = 10;
  var GAMES_KEPT = 20; // the newest runs kept, besides those the best scores name
  var SPEEDS = [100, 85, 70, 55];
  var byId = function (id) { return document.getElementById(id); };
  var panel = byId('panel');
  var shownScreen = null; // the screen open: 'name', 'scores', 'games', 'options', or null

  function readJson(key, otherwise) {
    try {
      var kept = JSON.parse(localStorage.getItem(key));
      return kept && typeof kept === 'object' ? kept : otherwise;
    } catch (e) {
      return otherwise; // missing, damaged or refused: the defaults
    }
  }
  function writeJson(key, value) {
    try {
      localStorage.setItem(key, JSON.stringify(value));
    } catch (e) {
      // storage refused: it holds for this visit
    }
  }
  function localDate(ms) {
    var d = new Date(ms), two = function (n) { return String(n).padStart(2, '0'); };
    return d.getFullYear() + '-' + two(d.getMonth() + 1) + '-' + two(d.getDate()) + ' ' + two(d.getHours()) +
      ':' + two(d.getMinutes());
  }
  function minutes(frames) {
    var seconds = Math.floor(frames * 26 / 1000);
    return Math.floor(seconds / 60) + ':' + String(seconds % 60).padStart(2, '0');
  }
  function button(label, action) {
    var b = document.createElement('button');
    b.textContent = label;
    b.addEventListener('click', action);
    return b;
  }
  function cell(row, content, className) {
    var td = document.createElement('td');
    if (className)
      td.className = className;
    if (content instanceof Node)
      td.appendChild(content);
    else
      td.textContent = content;
    row.appendChild(td);
    return td;
  }
  function runPlaying() {
    return phase === 'playing' && run && !run.ended && !run.watching && run.module;
  }

  // ---- Options: the volume and the assists, kept by the browser.
  var options = readJson(OPTIONS_KEY, {});
  options = { speed: SPEEDS.indexOf(options.speed) >= 0 ? options.speed : 100, marks: options.marks === true,
    oneButton: options.oneButton === true };
  function applyAssists(toRun) {
    if (toRun && toRun.module && !toRun.ended)
      toRun.module._web_set_assists(options.speed, options.marks ? 1 : 0, options.oneButton ? 1 : 0);
  }
  function optionsChanged() {
    writeJson(OPTIONS_KEY, options);
    if (runPlaying())
      applyAssists(run);
    if (!options.marks)
      clearMarks();
  }
  document.querySelectorAll('input[name=speed]').forEach(function (radio) {
    radio.addEventListener('change', function () {
      options.speed = Number(radio.value);
      optionsChanged();
    });
  });
  byId('marks-option').addEventListener('change', function (event) {
    options.marks = event.target.checked;
    optionsChanged();
  });
  byId('one-button-option').addEventListener('change', function (event) {
    options.oneButton = event.target.checked;
    optionsChanged();
  });
  function showOptions() {
    document.querySelectorAll('input[name=speed]').forEach(function (radio) {
      radio.checked = Number(radio.value) === options.speed;
    });
    byId('marks-option').checked = options.marks;
    byId('one-button-option').checked = options.oneButton;
    showVolume(volumeNow());
  }

  // The volume: during a game, presses of the handheld's VOL+ and VOL- (two
  // steps of 128 each); otherwise the level the next game starts at.
  var gameVolume = null; // the game's level as last kept, while a game runs
  function volumeNow() {
    if (runPlaying() && gameVolume !== null)
      return gameVolume;
    var kept = storedVolume();
    return kept >= 0 ? kept : 64;
  }
  function showVolume(level) {
    byId('volume').value = level;
    byId('volume-readout').textContent = level + ' of 128';
  }
  function volumeTo(level) {
    level = Math.max(0, Math.min(128, Math.round(level / 2) * 2));
    if (runPlaying()) {
      var steps = (level - volumeNow()) / 2;
      for (var i = 0; i < Math.abs(steps); ++i)
        run.module._web_volume_step(steps > 0 ? 1 : 0);
      gameVolume = level;
    } else {
      try {
        localStorage.setItem(VOLUME_KEY, String(level));
      } catch (e) {
        // storage refused
      }
    }
    showVolume(level);
  }
  byId('volume').addEventListener('input', function (event) { volumeTo(Number(event.target.value)); });
  byId('volume-down').addEventListener('click', function () { volumeTo(volumeNow() - 2); });
  byId('volume-up').addEventListener('click', function () { volumeTo(volumeNow() + 2); });

  // ---- The hit marks, on a canvas laid over the picture at the screen's
  // own pixels, from the rectangles the program gives.
  var marksCanvas = byId('marks');
  var marksScale = 1;
  function clearMarks() {
    marksCanvas.getContext('2d').clearRect(0, 0, marksCanvas.width, marksCanvas.height);
  }
  function fitted(cssScale) {
    marksCanvas.style.width = 320 * cssScale + 'px';
    marksCanvas.style.height = 240 * cssScale + 'px';
    var scale = Math.max(1, Math.min(16, Math.round(cssScale * (window.devicePixelRatio || 1))));
    if (scale === marksScale)
      return;
    marksScale = scale;
    marksCanvas.width = 320 * scale;
    marksCanvas.height = 240 * scale;
    if (runPlaying())
      run.module._web_marks_scale(scale);
  }
  function drawMarks(rects, scale) {
    clearMarks();
    if (!options.marks || scale !== marksScale)
      return;
    var context = marksCanvas.getContext('2d');
    for (var i = 0; i + 5 <= rects.length; i += 5) {
      context.fillStyle = rects[i + 4] & 255 ? '#fff' : '#000';
      context.fillRect(rects[i], rects[i + 1], rects[i + 2], rects[i + 3]);
    }
  }

  // ---- The kept games: each run's recording in the browser's IndexedDB.
  var database = null;
  function games(mode, work) {
    if (!database)
      database = new Promise(function (done, failed) {
        var request = indexedDB.open('tessaroll', 1);
        request.onupgradeneeded = function () { request.result.createObjectStore('games', { keyPath: 'id' }); };
        request.onsuccess = function () { done(request.result); };
        request.onerror = function () { failed(request.error); };
      });
    return database.then(function (db) {
      return new Promise(function (done, failed) {
        var transaction = db.transaction('games', mode);
        var result = work(transaction.objectStore('games'));
        transaction.oncomplete = function () { done(result && 'result' in result ? result.result : undefined); };
        transaction.onerror = function () { failed(transaction.error); };
      });
    });
  }
  // The frames a recording spans: its last line's frame, and one more.
  function framesOf(text) {
    var end = text.length;
    while (end > 0) {
      var start = text.lastIndexOf('\n', end - 2) + 1;
      var frame = /^([0-9]+) /.exec(text.slice(start, end));
      if (frame)
        return Number(frame[1]) + 1;
      end = start - 1;
    }
    return 0;
  }
  var lastKept = Promise.resolve();
  function keepRecording(ofRun) {
    if (!ofRun.keptId || !ofRun.module)
      return lastKept;
    var text;
    try {
      text = ofRun.module.FS.readFile('/game.txt', { encoding: 'utf8' });
    } catch (e) {
      return lastKept; // nothing recorded
    }
    var game = { id: ofRun.keptId, frames: framesOf(text), shown: ofRun.bestShown || '', help: ofRun.helpWords || '',
      stageSet: ofRun.stageSetText || null, setTitle: ofRun.setTitle || '', text: text };
    lastKept = lastKept.then(function () {
      return games('readwrite', function (store) { store.put(game); });
    }).then(pruneGames).catch(function (e) {
      gamesProblem = 'This browser does not keep games here (' + (e && e.message || e) + ').';
    });
    return lastKept;
  }
  var gamesProblem = '';
  // The oldest runs beyond GAMES_KEPT go, but never a game the best scores
  // name.
  function pruneGames() {
    var named = {};
    var tables = readJson(SCORES_KEY, {});
    Object.keys(tables).forEach(function (list) {
      (tables[list].entries || []).forEach(function (entry) { named[entry.game] = true; });
    });
    return games('readonly', function (store) { return store.getAllKeys(); }).then(function (ids) {
      var old = ids.sort(function (a, b) { return b - a; }).slice(GAMES_KEPT).filter(function (id) {
        return !named[id];
      });
      if (old.length)
        return games('readwrite', function (store) { old.forEach(function (id) { store.delete(id); }); });
    });
  }
  function downloadGame(game) {
    var link = document.createElement('a');
    link.href = URL.createObjectURL(new Blob([game.text], { type: 'text/plain' }));
    link.download = 'tessaroll-' + localDate(game.id).replace(/[ :]/g, '-') + '.txt';
    document.body.appendChild(link);
    link.click();
    link.remove();
    setTimeout(function () { URL.revokeObjectURL(link.href); }, 1000);
  }
  function watchGame(game) {
    closeScreen();
    watch({ name: 'the game of ' + localDate(game.id), text: game.text, stageSet: game.stageSet });
  }
  function showGames() {
    var rows = byId('games-rows');
    byId('games-note').textContent = gamesProblem || 'The newest ' + GAMES_KEPT + ' runs are kept here, and ' +
      'every run the best scores name.';
    games('readonly', function (store) { return store.getAll(); }).then(function (all) {
      rows.textContent = '';
      all.sort(function (a, b) { return b.id - a.id; });
      if (!all.length)
        cell(rows.insertRow(), 'No game kept yet.').colSpan = 4;
      all.forEach(function (game) {
        var row = rows.insertRow();
        var when = cell(row, localDate(game.id));
        if (game.help || game.setTitle) {
          var how = document.createElement('div');
          how.className = 'quiet';
          how.textContent = [game.help && 'played ' + game.help, game.setTitle].filter(Boolean).join('; ');
          when.appendChild(how);
        }
        cell(row, minutes(game.frames), 'number');
        cell(row, game.shown || 'none finished', game.shown ? 'number' : 'quiet');
        var actions = cell(row, '');
        var plain = function () {
          actions.textContent = '';
          actions.appendChild(button('Watch', function () { watchGame(game); }));
          actions.appendChild(button('Download', function () { downloadGame(game); }));
          actions.appendChild(button('Delete', function () {
            actions.textContent = '';
            var sure = document.createElement('span');
            sure.className = 'sure';
            sure.textContent = 'Delete it? ';
            actions.appendChild(sure);
            var yes = button('Delete', function () {
              games('readwrite', function (store) { store.delete(game.id); }).then(showGames, showGames);
            });
            actions.appendChild(yes);
            actions.appendChild(button('Keep it', plain));
            yes.focus();
          }));
        };
        plain();
      });
    }, function (e) {
      rows.textContent = '';
      byId('games-note').textContent = 'This browser does not keep games here (' + (e && e.message || e) + ').';
    });
  }

  // ---- The best scores, a list for each way of playing (the normal game,
  // slower, with help) and each stage set.
  function listKey(list, setTitle) {
    return list + (setTitle ? '|' + setTitle : '');
  }
  function addScore(key, title, entry) {
    var tables = readJson(SCORES_KEY, {});
    var table = tables[key] && Array.isArray(tables[key].entries) ? tables[key] : { title: title, entries: [] };
    var at = 0;
    while (at < table.entries.length && table.entries[at].score >= entry.score)
      ++at;
    if (entry.score <= 0 || at >= SCORES_KEPT)
      return 0;
    table.entries.splice(at, 0, entry);
    table.entries = table.entries.slice(0, SCORES_KEPT);
    tables[key] = table;
    writeJson(SCORES_KEY, tables);
    return at + 1;
  }
  function nameScore(key, game, frame, name) {
    var tables = readJson(SCORES_KEY, {});
    (tables[key] && tables[key].entries || []).forEach(function (entry) {
      if (entry.game === game && entry.frame === frame)
        entry.name = name;
    });
    writeJson(SCORES_KEY, tables);
  }
  var shownList = null;
  function showScores() {
    var tables = readJson(SCORES_KEY, {});
    var select = byId('scores-list');
    var keys = Object.keys(tables).filter(function (key) { return Array.isArray(tables[key].entries); });
    if (keys.indexOf('') < 0)
      keys.unshift('');
    if (shownList === null || keys.indexOf(shownList) < 0)
      shownList = keys.indexOf(currentList) >= 0 ? currentList : '';
    select.textContent = '';
    keys.forEach(function (key) {
      var option = document.createElement('option');
      option.value = key;
      option.textContent = tables[key] ? tables[key].title : 'The normal game';
      option.selected = key === shownList;
      select.appendChild(option);
    });
    var rows = byId('scores-rows');
    var entries = tables[shownList] ? tables[shownList].entries : [];
    rows.textContent = '';
    if (!entries.length)
      cell(rows.insertRow(), 'No score yet.').colSpan = 6;
    games('readonly', function (store) { return store.getAllKeys(); }).catch(function () { return []; })
      .then(function (ids) {
        entries.forEach(function (entry, i) {
          var row = rows.insertRow();
          cell(row, String(i + 1), 'number');
          cell(row, entry.name || '');
          cell(row, entry.shown || String(entry.score), 'number');
          cell(row, String(entry.stage), 'number');
          cell(row, localDate(entry.date));
          if (ids.indexOf(entry.game) >= 0)
            cell(row, button('Watch', function () {
              games('readonly', function (store) { return store.get(entry.game); }).then(watchGame);
            }));
          else
            cell(row, 'not kept', 'quiet');
        });
      });
  }
  byId('scores-list').addEventListener('change', function (event) {
    shownList = event.target.value;
    showScores();
  });
  var currentList = '';

  // A game that enters the best scores asks for a name, the last one given
  // offered again; the game is in the table at once with that name.
  var naming = null;
  function gameEnds(ofRun, game) {
    if (game.score >= (ofRun.bestScore || 0)) {
      ofRun.bestScore = game.score;
      ofRun.bestShown = game.shown;
    }
    ofRun.helpWords = ofRun.helpWords || game.listWords;
    keepRecording(ofRun);
    var key = listKey(game.list, ofRun.setTitle);
    currentList = key;
    var title = (game.listWords ? 'Played ' + game.listWords : 'The normal game') +
      (ofRun.setTitle ? ', ' + ofRun.setTitle : '');
    var lastName = localStorage.getItem(NAME_KEY) || '';
    var rank = addScore(key, title, { name: lastName || 'Player', score: game.score, shown: game.shown,
      stage: game.stage, date: Date.now(), game: ofRun.keptId, frame: game.frame });
    if (!rank)
      return;
    naming = { key: key, game: ofRun.keptId, frame: game.frame };
    byId('name-score').textContent = 'Your score ' + game.shown + ' is number ' + rank + ' of the best' +
      (game.listWords ? ' played ' + game.listWords : '') + '.';
    byId('name-input').value = lastName;
    openScreen('name');
    byId('name-input').focus();
    byId('name-input').select();
  }
  function keepName() {
    if (!naming)
      return;
    var name = byId('name-input').value.trim().slice(0, 16) || 'Player';
    try {
      localStorage.setItem(NAME_KEY, name);
    } catch (e) {
      // storage refused
    }
    nameScore(naming.key, naming.game, naming.frame, name);
    naming = null;
    shownList = null;
    openScreen('scores');
  }
  byId('name-keep').addEventListener('click', keepName);
  byId('name-input').addEventListener('keydown', function (event) {
    if (event.key === 'Enter') {
      event.preventDefault();
      keepName();
    }
  });

  // ---- The panel: one screen at a time, the picture moved aside for it
  // where the window is wide enough.
  function besideWidth() {
    return shownScreen !== null && window.innerWidth >= 760 ? panel.offsetWidth : 0;
  }
  function makeRoom() {
    document.body.style.paddingRight = besideWidth() + 'px';
    fitScreen();
  }
  var SCREENS = { name: 'A best score', scores: 'Best scores', games: 'Kept games', options: 'Options' };
  var SHOW = { name: function () {}, scores: showScores, games: showGames, options: showOptions };
  function openScreen(which) {
    var wasOpen = shownScreen !== null;
    shownScreen = which;
    Object.keys(SCREENS).forEach(function (name) { byId(name + '-screen').hidden = name !== which; });
    byId('panel-title').textContent = SCREENS[which];
    panel.hidden = false;
    SHOW[which]();
    if (!wasOpen && runPlaying())
      run.module._web_keyboard_away(1);
    makeRoom();
    if (which !== 'name')
      (byId(which + '-screen').querySelector('select, input, button') || byId('panel-close')).focus();
  }
  function closeScreen() {
    if (shownScreen === null)
      return;
    if (shownScreen === 'name')
      keepName();
    shownScreen = null;
    panel.hidden = true;
    if (runPlaying()) {
      run.module._web_keyboard_away(0);
      run.canvas.focus();
    }
    makeRoom();
  }
  [['open-scores', 'scores'], ['open-games', 'games'], ['open-options', 'options']].forEach(function (pair) {
    byId(pair[0]).addEventListener('click', function () {
      if (shownScreen === pair[1])
        closeScreen();
      else
        openScreen(pair[1]);
    });
  });
  byId('panel-close').addEventListener('click', closeScreen);
  window.addEventListener('resize', function () {
    if (shownScreen !== null)
      makeRoom();
  });

  // Keys while a screen is open are the screen's: Escape closes it.
  function takeKey(event) {
    if (event.key === 'Tab')
      return true; // the browser's, to move between the page's controls
    if (shownScreen === null)
      return false;
    if (event.key === 'Escape' && event.type === 'keydown') {
      event.preventDefault();
      closeScreen();
    }
    return true;
  }

  // ---- Stage sets: a file dropped or chosen, or a link whose address
  // carries the set after "#". The set is played from the next game on;
  // one the reader refuses is said so, and the game's own stages stay.
  var chosenSet = null; // { text, title }
  var setLine = document.createElement('p');
  setLine.id = 'set-line';
  setLine.hidden = true;
  byId('lines').insertBefore(setLine, byId('actions'));
  function showSetLine() {
    setLine.hidden = !chosenSet;
    setLine.textContent = '';
    if (!chosenSet) {
      fitScreen();
      return;
    }
    setLine.appendChild(document.createTextNode('Stages: ' + chosenSet.title + ' '));
    setLine.appendChild(button('Link to this set', function () {
      var module = run && run.module;
      var link = module ? module.ccall('web_stage_set_link', 'string', ['string'], [chosenSet.text]) : '';
      if (!link)
        return;
      history.replaceState(null, '', '#' + link);
      var told = function () { say('The address now carries the set: share it, and the page opens with it.'); };
      if (navigator.clipboard && window.isSecureContext)
        navigator.clipboard.writeText(location.href).then(function () {
          say('A link to the set is copied, and the address carries it: share it, and the page opens with it.');
        }, told);
      else
        told();
    }));
    setLine.appendChild(document.createTextNode(' '));
    setLine.appendChild(button('Back to the game\'s own stages', function () {
      chosenSet = null;
      showSetLine();
      replaceWaitingRun();
      say('The next game plays the game\'s own stages.');
    }));
    fitScreen();
  }
  // A run waiting for its first key holds the stages it was given: a fresh
  // one takes its place.
  function replaceWaitingRun() {
    if (phase !== 'waiting')
      return;
    var waiting = run;
    phase = 'starting';
    makeRun().then(function (fresh) {
      endRun(waiting);
      run = fresh;
      phase = 'waiting';
    }, loadFailed);
  }
  function playSet(text, source) {
    if (!files || phase === 'failed' || phase === 'loading' || phase === 'starting')
      return;
    var tried = phase === 'waiting' ? Promise.resolve(run) : next || makeRun();
    var before = phase;
    tried.then(function (candidate) {
      var problem = candidate.module.ccall('web_stage_set', 'string', ['string'], [text]);
      if (problem) {
        if (candidate !== run && before === 'ended')
          next = Promise.resolve(candidate);
        else if (candidate !== run)
          endRun(candidate);
        say(source + ' is not a stage set the game can play: ' + problem + '. The game goes on with its own stages.',
          true);
        return;
      }
      var set = candidate.stageSet;
      var chosen = { text: text, title: '“' + set.name + '” by ' + set.author };
      candidate.stageSetText = text;
      candidate.setTitle = chosen.title;
      var play = function () {
        chosenSet = chosen;
        showSetLine();
        if (candidate === run) {
          say('The stage set ' + chosen.title + ' is ready: the game starts with its first stage.');
          return;
        }
        if (next === tried)
          next = null;
        startRun(candidate);
        say('Playing the stage set ' + chosen.title + '.');
      };
      if (before === 'playing' && run && !run.watching)
        askFirst('Playing the stage set ' + chosen.title + ' ends the game you are playing.', 'Play it', play,
          function () { endRun(candidate); });
      else
        play();
    });
  }
  function setFromFile(file) {
    if (file.size > 1048576) {
      say(file.name + ' is not a stage set the game can play: it is larger than a set can be.', true);
      return;
    }
    file.text().then(function (text) { playSet(text, file.name); });
  }
  function dropped(file) {
    if (!/\.tsst$/i.test(file.name))
      return false;
    setFromFile(file);
    return true;
  }
  byId('open-set').addEventListener('click', function () {
    byId('open-set').blur();
    byId('set-file').click();
  });
  byId('set-file').addEventListener('change', function (event) {
    if (event.target.files[0])
      setFromFile(event.target.files[0]);
    event.target.value = '';
  });
  var LINK_PREFIX = '#stages1.';
  function linkedSet() {
    if (location.hash.slice(0, LINK_PREFIX.length) === LINK_PREFIX)
      playSet(location.hash.slice(1), 'The link');
  }
  window.addEventListener('hashchange', linkedSet);

  // ---- What the page tells: a run starts, a game ends, a run ends.
  var lastId = 0;
  function runStarts(newRun) {
    gameVolume = null;
    clearMarks();
    if (!newRun.watching) {
      newRun.keptId = lastId = Math.max(Date.now(), lastId + 1);
      newRun.bestScore = 0;
      if (chosenSet && !newRun.stageSet) {
        newRun.module.ccall('web_stage_set', 'string', ['string'], [chosenSet.text]);
        newRun.stageSetText = chosenSet.text;
        newRun.setTitle = chosenSet.title;
      }
    }
    applyAssists(newRun);
    newRun.module._web_marks_scale(marksScale);
  }
  function runEnds(ofRun) {
    keepRecording(ofRun);
    gameVolume = null;
    clearMarks();
  }
  function runEnded() {
    if (shownScreen !== null && shownScreen !== 'name')
      SHOW[shownScreen]();
  }
  // Hidden, the page may be closed: what is recorded so far is kept.
  document.addEventListener('visibilitychange', function () {
    if (document.hidden && runPlaying()) {
      run.module._web_flush_recording();
      keepRecording(run);
    }
  });

  window.screens = {
    fitted: fitted,
    besideWidth: besideWidth,
    gameEnds: gameEnds,
    drawMarks: drawMarks,
    runStarts: runStarts,
    runEnds: runEnds,
    runEnded: runEnded,
    takeKey: takeKey,
    open: function () { return shownScreen !== null; },
    volumeKept: function (level) {
      gameVolume = level;
      if (shownScreen === 'options')
        showVolume(level);
    },
    dropped: dropped,
    waiting: linkedSet,
  };
})();
