## The sample fuzzy loop's controller evaluated by GNU Octave's fuzzy logic toolkit on the inputs the
## block read during a run, written to fuzzy_loop_reference.txt beside this script.  Run from here:
##   BUILD/tests/batch/record_fuzzy_loop ../../examples/fuzzy_first_order_loop.mv > /tmp/fuzzy_loop_run.txt
##   octave --no-gui make_fuzzy_loop_fixture.m /tmp/fuzzy_loop_run.txt
##
## The run file holds the block's rule base ("method", "input", "output", "mf" and "rule" lines, the rule
## rows being the toolkit's own) and one "sample STEP T INPUTS..." line per chosen step.  The rule base
## lines are copied to the fixture, so that the test can see that the block still holds the same system.
## Minimum for "И", maximum for "ИЛИ" and for aggregation, centroid; the implication is the block's
## method.  10001 points of the output range make the toolkit's centroid agree with the exact one far
## below the test's tolerance.
pkg load fuzzy-logic-toolkit;

args = argv ();
if (numel (args) != 1)
  error ("usage: octave --no-gui make_fuzzy_loop_fixture.m RUN_FILE");
endif
in = fopen (args{1}, "r");
if (in < 0)
  error ("cannot read %s", args{1});
endif

fis = newfis ("fuzzy_loop", "mamdani", "min", "max", "prod", "max", "centroid");
kept = {};
rules = [];
samples = [];
steps = [];
inputs = 0;
variables = {};  # "input" or "output" and the toolkit's number, by name
while (true)
  line = fgetl (in);
  if (!ischar (line))
    break;
  endif
  words = strsplit (strtrim (line), " ");
  switch (words{1})
    case "method"
      fis.impMethod = words{2};
      kept{end + 1} = line;
    case {"input", "output"}
      fis = addvar (fis, words{1}, words{2}, [str2double(words{3}) str2double(words{4})]);
      if (strcmp (words{1}, "input"))
        inputs += 1;
        variables(end + 1, :) = {words{2}, "input", inputs};
      else
        variables(end + 1, :) = {words{2}, "output", 1};
      endif
      kept{end + 1} = line;
    case "mf"
      k = find (strcmp (variables(:, 1), words{2}));
      fis = addmf (fis, variables{k, 2}, variables{k, 3}, words{3}, words{4}, str2double (words(5:end)));
      kept{end + 1} = line;
    case "rule"
      rules = [rules; str2double(words(2:end))];
      kept{end + 1} = line;
    case "sample"
      steps = [steps; str2double(words{2}) str2double(words{3})];
      samples = [samples; str2double(words(4:end))];
  endswitch
endwhile
fclose (in);
fis = addrule (fis, rules);
u = evalfis (samples, fis, 10001);

f = fopen ("fuzzy_loop_reference.txt", "w");
fprintf (f, "# Written by make_fuzzy_loop_fixture.m (GNU Octave %s, fuzzy-logic-toolkit %s).\n", ...
         version (), pkg ("describe", "fuzzy-logic-toolkit"){1}.version);
for k = 1:numel (kept)
  fprintf (f, "%s\n", kept{k});
endfor
for s = 1:rows (samples)
  fprintf (f, "case %d %.17g", steps(s, 1), steps(s, 2));
  fprintf (f, " %.17g", samples(s, :));
  fprintf (f, " %.17g\n", u(s));
endfor
fclose (f);
