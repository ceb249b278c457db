graph [
  multigraph 1
  node [ id 1 ]
  node [ id 2 ]
  edge [ source 1 target 2 key 0 weight 5 ]
  edge [ source 1 target 2 key 1 weight 6 ]
]
